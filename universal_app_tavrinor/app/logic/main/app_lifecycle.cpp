/*
 * Folds the Qt application state, the watched window's visibility and the quitting of the event
 * loop into one lifecycle state, emitting stateChanged on each real change. Every input updates a
 * cached field and recomputes through current(), except quitting, which moves straight to
 * detached, the final state.
 */
#include "universal_app_tavrinor/app/logic/main/app_lifecycle.h"

#include <QGuiApplication>

#include "shared/log.h"

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent) {
    QCoreApplication *core = QCoreApplication::instance();
    // Without an application instance nothing is connected and the state stays resumed.
    if (!core) return;
    connect(core, &QCoreApplication::aboutToQuit, this, &AppLifecycle::onAboutToQuit);
    if (auto *app = qobject_cast<QGuiApplication *>(core)) {
        // Seeded from the live state. Under a plain QCoreApplication the Active default stays, so
        // current() gives resumed.
        m_applicationState = QGuiApplication::applicationState();
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppLifecycle::onApplicationStateChanged);
    }
    m_state = current();
}

void AppLifecycle::watchWindow(QWindow *window) {
    if (m_window == window) return;
    // Drops every connection from the old window to this object, so a replaced window no longer
    // affects the state.
    if (m_window) m_window->disconnect(this);
    m_window = window;
    if (window) connect(window, &QWindow::visibilityChanged, this, &AppLifecycle::onWindowVisibilityChanged);
}

void AppLifecycle::onApplicationStateChanged(Qt::ApplicationState state) {
    m_applicationState = state;
    update();
}

void AppLifecycle::onWindowVisibilityChanged(QWindow::Visibility visibility) {
    m_windowHidden = visibility == QWindow::Minimized || visibility == QWindow::Hidden;
    update();
}

AppLifecycleState AppLifecycle::current() const {
    // Checked in priority order: suspended beats hidden, and hidden beats inactive. For example,
    // an active application with a minimised window is hidden.
    if (m_applicationState == Qt::ApplicationSuspended) return AppLifecycleState::paused;
    if (m_windowHidden || m_applicationState == Qt::ApplicationHidden) return AppLifecycleState::hidden;
    return m_applicationState == Qt::ApplicationActive ? AppLifecycleState::resumed : AppLifecycleState::inactive;
}

void AppLifecycle::update() {
    if (m_state == AppLifecycleState::detached) return;  // the end is the end
    moveTo(current());
}

void AppLifecycle::onAboutToQuit() { moveTo(AppLifecycleState::detached); }

void AppLifecycle::moveTo(AppLifecycleState state) {
    if (m_state == state) return;
    m_state = state;
    // What a resume starts (refreshes, look-ups) is read against this line.
    Log::d(QStringLiteral("The application is ") + enumName(state), QStringLiteral("AppLifecycle"));
    emit stateChanged(state);
}
