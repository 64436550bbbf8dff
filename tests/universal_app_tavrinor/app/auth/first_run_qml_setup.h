#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QQmlEngine;

// The engine of the sign-in and first-run Qt Quick Tests: the application's
// run over the process's service locator (so the stores navigate the run's
// router), fake repositories as the data layer, a recording link opener, and
// the module "TavrinorTest" with `FirstRunTest`.
class FirstRunQmlSetup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
    // After the last test: lets the work the screens started end (a store's
    // loads over the fakes) before the engine and the run go.
    void cleanupTestCase();
};

// What the tests set up and look at beside the screens. No call spins an
// event loop of its own: a nested loop inside a call from QML could delete the
// pages of that very call (the fakes answer at once, the steps end inside the
// call).
class FirstRunTestControl : public QObject {
    Q_OBJECT
public:
    // No session, a failing backend, no documents, nothing opened or logged.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void enterGuestMode();
    Q_INVOKABLE void setBackendSucceeds(bool succeeds);
    // The documents the backend has; fetched again at once.
    Q_INVOKABLE void setDocuments(const QString &policy, const QString &agreement);
    Q_INVOKABLE QStringList authRequests() const;
    Q_INVOKABLE QStringList openedLinks() const;
    Q_INVOKABLE QString location() const;
    Q_INVOKABLE void showSnackBar(const QString &text);
    // Whether any entry of the log history contains `text`.
    Q_INVOKABLE bool logged(const QString &text) const;
};
