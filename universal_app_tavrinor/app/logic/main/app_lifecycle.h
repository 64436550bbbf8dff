#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include "shared/enum_traits.h"

// Where the application stands: in front (resumed), shown but not the
// active application (inactive), minimised or hidden (hidden), suspended by
// the system (paused), or ending (detached).
TAVRINOR_ENUM(AppLifecycleState, resumed, inactive, hidden, paused, detached)

// The application's lifecycle as one state, for the whole run. A desktop
// system seldom reports hidden or suspended: besides the application state
// (active, inactive, hidden, suspended) a minimised or hidden main window
// counts as hidden, and the end of the event loop as detached, so that what
// must be written before the program ends is written. A window shown again
// takes the state of the application. Each change of the state is one
// `stateChanged`; after detached nothing changes any more.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    // Follows the running QGuiApplication (nothing under a QCoreApplication).
    explicit AppLifecycle(QObject *parent = nullptr);

    AppLifecycleState state() const { return m_state; }

    // Follows the visibility of the main window as well.
    void watchWindow(QWindow *window);

    // What the application, the window and the event loop report.
    void onApplicationStateChanged(Qt::ApplicationState state);
    void onWindowVisibilityChanged(QWindow::Visibility visibility);
    void onAboutToQuit();

signals:
    void stateChanged(AppLifecycleState state);

private:
    // The state the application and the window stand for now.
    AppLifecycleState current() const;
    void update();
    void moveTo(AppLifecycleState state);

    AppLifecycleState m_state = AppLifecycleState::resumed;
    Qt::ApplicationState m_applicationState = Qt::ApplicationActive;
    bool m_windowHidden = false;
    QPointer<QWindow> m_window;
};
