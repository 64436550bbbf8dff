#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QtGlobal>
#include <optional>

class QQmlEngine;
class QQmlError;

// The application's error hooks for what nothing else catches. Each one logs
// through AppLog::handle and then offers the error to FirebaseRuntime:
//  - uncaught errors of spawned work (the start-up sequence and everything it
//    starts): "Uncaught exception";
//  - framework errors: QML errors of the engine, and critical or fatal
//    messages of Qt itself; the message is the error's description;
//  - errors that escaped an event handler (see guarded_application.h):
//    "Platform dispatcher error"; the process goes on.
// Qt warnings become warning entries of the log; debug and info messages go
// to the handler that was installed before.
//
// One ErrorGuards at a time; its destructor puts the previous handlers back.
class ErrorGuards {
public:
    ErrorGuards();
    ~ErrorGuards();
    ErrorGuards(const ErrorGuards &) = delete;
    ErrorGuards &operator=(const ErrorGuards &) = delete;

    // The framework-error and platform-dispatcher handlers: the Qt message
    // handler, and the QML errors of `engine` (not printed by the engine any
    // more). Until this runs only uncaught errors are guarded.
    void installFrameworkHandlers(QQmlEngine *engine);

    // The start-up sequence's `_reportError`.
    static void reportError(const QString &error, const QString &stackTrace);
    // A framework error; without a stack trace the current one is taken.
    static void reportFrameworkError(const QString &error, QString stackTrace, const std::optional<QString> &context);
    static void reportDispatcherError(const QString &error, const QString &stackTrace);
    static void reportQmlErrors(const QList<QQmlError> &errors);

private:
    static void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

    bool m_messageHandlerInstalled = false;
    QMetaObject::Connection m_qmlWarnings;
};
