#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/main/main_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/proxy/proxy_store.h")

class MainStore;
class ProxyStore;
class QQmlEngine;
class TextFieldState;

// The engine of every Qt Quick Test file: the module "Tavrinor" registered,
// the application's run attached (its stores and start-up state resolve over
// a service locator filled as at start-up, with fake repositories as the
// data layer), and the module "TavrinorTest" with `TestControl` and `Find`.
class QmlTestSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();
};

// What a QML test may do that the application's QML may not: drive the
// start-up state, show a snack bar the way C++ callers do, scale time and
// look into the log, own a text field's state, read what was copied.
class TestControl : public QObject {
    Q_OBJECT
public:
    explicit TestControl(QQmlEngine *engine) : m_engine(engine) {}
    Q_INVOKABLE void markRunning();
    Q_INVOKABLE void markFailed(const QString &reason);
    // NavigationService::showSnackBar with its default type and duration.
    Q_INVOKABLE void showSnackBar(const QString &text);
    Q_INVOKABLE void setTimeScale(double factor);
    Q_INVOKABLE void clearLog();
    // An info entry in the in-app log.
    Q_INVOKABLE void logInfo(const QString &text);
    // The session becomes authenticated (signed in) or unauthorized.
    Q_INVOKABLE void setSignedIn(bool signedIn);
    // Whether a log entry since the last clearLog contains `text`.
    Q_INVOKABLE bool logged(const QString &text) const;
    // A text field's state as a store owns it (kept by this object).
    Q_INVOKABLE TextFieldState *newTextFieldState();
    // The main shell's stores over the run's services (kept by this object),
    // for a page that holds its stores as typed properties.
    Q_INVOKABLE MainStore *newMainStore();
    Q_INVOKABLE ProxyStore *newProxyStore();
    // The main service's selected tab, as a tap on it sets it.
    Q_INVOKABLE void selectTab(int index);
    // The texts copied to the (recording) clipboard so far, oldest first.
    Q_INVOKABLE QStringList copiedTexts() const;

private:
    QQmlEngine *m_engine;
};
