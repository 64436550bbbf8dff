#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;
class QQmlEngine;
class QJSEngine;

// Where the start-up stands, for the window: the root is shown once it is
// running; a failed start shows its reason and a Close button.
class AppStartup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
    Q_PROPERTY(QString closeText READ closeText CONSTANT)
public:
    enum Status { Starting, Running, Failed };
    Q_ENUM(Status)

    static constexpr int failureExitCode = 1;

    // No default constructor: with one, Qt 6.4 would build a fresh instance
    // for QML instead of calling create().
    explicit AppStartup(QObject *parent);
    static AppStartup *create(QQmlEngine *engine, QJSEngine *);

    Status status() const { return m_status; }
    QString errorTitle() const;
    QString errorText() const { return m_errorText; }
    QString closeText() const;

    void markRunning();
    // `reason` is shown as it is (redacted, shortened): callers pass texts made
    // to be shown.
    void markFailed(const QString &reason);

    // The Close button of the error view: ends the program with failureExitCode.
    Q_INVOKABLE void closeAfterFailure();

signals:
    void statusChanged();

private:
    Status m_status = Status::Starting;
    QString m_errorText;
    const AppLocalizations *m_texts;
};
