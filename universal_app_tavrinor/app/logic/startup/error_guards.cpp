/*
 * Installs the process-wide error hooks, one ErrorGuards at a time, tracked in g_active.
 * Construction hooks uncaught errors; installFrameworkHandlers adds the Qt message handler and the
 * engine's QML warnings; the destructor undoes each of these. Every report goes to the log and
 * then to the crash-report hook. Qt messages from other threads are passed to the UI thread first.
 */
#include "universal_app_tavrinor/app/logic/startup/error_guards.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQmlError>
#include <QThread>
#include <cstring>
#include <stdexcept>

#include "shared/log.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/startup/firebase_runtime.h"
#include "universal_app_tavrinor/app/logic/startup/stack_trace.h"
#include "universal_app_tavrinor/guarded_application.h"

namespace {
// g_active is the installed instance. g_previousHandler is the Qt handler that was active before;
// it is restored by the destructor and is handed fatal, debug and info messages.
ErrorGuards *g_active = nullptr;
QtMessageHandler g_previousHandler = nullptr;

const QString kFrameworkError = QStringLiteral("Framework error");

// Runs `report` on the UI thread: the logger is not thread-safe, and Qt's
// render and worker threads report too.
template <typename F>
void onUiThread(F report) {
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no UI thread to post to, so the report runs in place.
    if (!app || QThread::currentThread() == app->thread())
        report();
    else
        QMetaObject::invokeMethod(app, std::move(report), Qt::QueuedConnection);
}
}  // namespace

ErrorGuards::ErrorGuards() {
    // A second instance throws, so the hooks never point at two guards at once.
    if (g_active) throw std::logic_error("ErrorGuards: already installed");
    g_active = this;
    UncaughtErrors::setHandler(&ErrorGuards::reportError);
}

ErrorGuards::~ErrorGuards() {
    QObject::disconnect(m_qmlWarnings);
    // The previous handler is put back only if this instance replaced it.
    if (m_messageHandlerInstalled) qInstallMessageHandler(g_previousHandler);
    UncaughtErrors::setHandler(nullptr);
    g_active = nullptr;
}

void ErrorGuards::installFrameworkHandlers(QQmlEngine *engine) {
    // Both installations are guarded, so repeated calls install nothing twice.
    if (!m_messageHandlerInstalled) {
        g_previousHandler = qInstallMessageHandler(&ErrorGuards::handleMessage);
        m_messageHandlerInstalled = true;
    }
    if (engine && !m_qmlWarnings) {
        // The engine's warnings no longer go to stderr; they go through reportQmlErrors. The
        // engine is the connection's context, so the connection ends with the engine.
        engine->setOutputWarningsToStandardError(false);
        m_qmlWarnings = QObject::connect(engine, &QQmlEngine::warnings, engine, &ErrorGuards::reportQmlErrors);
    }
}

void ErrorGuards::reportError(const QString &error, const QString &stackTrace) {
    AppLog::handle(error, stackTrace, QStringLiteral("Uncaught exception"));
    FirebaseRuntime::recordError(error, stackTrace);
}

void ErrorGuards::reportFrameworkError(const QString &error, QString stackTrace,
                                       const std::optional<QString> &context) {
    // An empty trace is replaced by the current stack, taken here.
    if (stackTrace.isEmpty()) stackTrace = currentStackTrace(1);
    // Without a context the log entry is labelled "Framework error".
    AppLog::handle(error, stackTrace, context.value_or(kFrameworkError));
    FirebaseRuntime::recordError(error, stackTrace, context);
}

void ErrorGuards::reportDispatcherError(const QString &error, const QString &stackTrace) {
    AppLog::handle(error, stackTrace, QStringLiteral("Platform dispatcher error"));
    FirebaseRuntime::recordError(error, stackTrace);
}

void ErrorGuards::reportQmlErrors(const QList<QQmlError> &errors) {
    for (const QQmlError &error : errors) {
        // The QML location is the error's own stack trace.
        const QString location =
            error.url().isValid()
                ? QStringLiteral("at %1:%2:%3").arg(error.url().toString()).arg(error.line()).arg(error.column())
                : QString();
        const QString description = error.description();
        reportFrameworkError(error.toString(), location,
                             description.isEmpty() ? std::nullopt : std::optional<QString>(description));
    }
}

void ErrorGuards::handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    // A message without a category counts as "default", which also decides the context chosen
    // below.
    const char *category = context.category ? context.category : "default";
    // Messages in the dispatcher's category are reported as dispatcher errors, whatever their
    // type.
    const bool fromDispatcher = std::strcmp(category, tavrinor::dispatcherCategory().categoryName()) == 0;
    if (type == QtFatalMsg && g_previousHandler) g_previousHandler(type, context, message);  // before the abort
    if (fromDispatcher) {
        const QString stack = currentStackTrace(1);
        onUiThread([message, stack] { reportDispatcherError(message, stack); });
        return;
    }
    switch (type) {
        case QtCriticalMsg:
        case QtFatalMsg: {
            // The trace is the source location when the message carries one, for example "at
            // main.cpp:40 (run)"; otherwise it is the current stack.
            const QString stack = context.file ? QStringLiteral("at %1:%2 (%3)")
                                                     .arg(QString::fromUtf8(context.file))
                                                     .arg(context.line)
                                                     .arg(QString::fromUtf8(context.function ? context.function : ""))
                                               : currentStackTrace(1);
            // Default-category messages keep the plain "Framework error" context. Others add their
            // category, for example "Framework error (qt.qml)".
            const std::optional<QString> where = std::strcmp(category, "default") == 0
                                                     ? std::nullopt
                                                     : std::optional<QString>(kFrameworkError + QStringLiteral(" (") +
                                                                              QString::fromUtf8(category) + ')');
            onUiThread([message, stack, where] { reportFrameworkError(message, stack, where); });
            return;
        }
        case QtWarningMsg: {
            const QString name = QString::fromUtf8(category);
            // Warnings go to the log under their category name and are not offered to the
            // crash-report hook.
            onUiThread([message, name] { Log::w(message, name); });
            return;
        }
        case QtDebugMsg:
        case QtInfoMsg:
            // Debug and info output is left to the previous handler; when there is none, it is
            // dropped.
            if (g_previousHandler) g_previousHandler(type, context, message);
            return;
    }
}
