#pragma once

#include <QObject>
#include <QString>

class QQmlEngine;

// The engine of every Qt Quick Test file: the module "Tavrinor" registered,
// the application's run attached (its stores and start-up state resolve over
// a service locator filled as at start-up, with fake repositories as the
// data layer), and the module "TavrinorTest" with `TestControl`.
class QmlTestSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
};

// What a QML test may do that the application's QML may not: drive the
// start-up state.
class TestControl : public QObject {
    Q_OBJECT
public:
    explicit TestControl(QQmlEngine *engine) : m_engine(engine) {}
    Q_INVOKABLE void markRunning();
    Q_INVOKABLE void markFailed(const QString &reason);

private:
    QQmlEngine *m_engine;
};
