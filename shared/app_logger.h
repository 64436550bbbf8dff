#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

// Levels in the order the facade switches on.
enum class AppLogLevel { error, critical, info, debug, verbose, warning, exception };

QString appLogLevelTitle(AppLogLevel level);  // "ERROR", "CRITICAL", ...

struct AppLogEntry {
    QDateTime time;
    AppLogLevel level = AppLogLevel::info;
    QString text;
    QString errorObject;  // only for entries that came through the error handler
    QString stackTrace;
};

// The process-wide in-app logger: prints to stderr and keeps an in-memory
// history for the developer log screen. Every entry is passed through
// `Redaction::redact` first, so a secret that slipped into a message is
// masked before it is printed or kept.
class AppLogger : public QObject {
    Q_OBJECT
public:
    static AppLogger &instance();

    void log(AppLogLevel level, const QString &text);
    // The error handler: an error object, its stack trace and a message.
    void handleError(const QString &errorObject, const QString &stackTrace, const QString &message);

    const QList<AppLogEntry> &history() const { return m_history; }
    void clearHistory();
    qsizetype historyLimit() const { return m_historyLimit; }
    void setHistoryLimit(qsizetype limit);
    void setConsoleOutput(bool on) { m_console = on; }
    // Hands every later entry to `target` instead (as it came, unredacted:
    // the target redacts). A library that carries its own copy of this class
    // (the engine platform's) logs into the application's logger this way.
    void forwardTo(AppLogger *target) { m_forward = target != this ? target : nullptr; }

signals:
    void entryAdded(const AppLogEntry &entry);
    void historyCleared();

private:
    AppLogger() = default;
    void add(AppLogEntry entry);

    QList<AppLogEntry> m_history;
    qsizetype m_historyLimit = 5000;
    bool m_console = true;
    AppLogger *m_forward = nullptr;
};

AppLogger &appLogger();

// Masks secrets in text that is about to be logged.
namespace Redaction {
inline const QString mask = QStringLiteral("***");
// "Authorization: Bearer abc" -> "Authorization: Bearer ***", and the values of JSON
// members named password, token, access_token, refresh_token, access or refresh
// (quoted or "key: value" map text) -> ***.
QString redact(const QString &text);
// For headers: the value of Authorization / Proxy-Authorization / Cookie is masked.
QString redactHeaderValue(const QString &name, const QString &value);
bool isSecretKey(const QString &key);
}  // namespace Redaction
