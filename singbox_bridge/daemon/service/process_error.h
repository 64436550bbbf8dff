#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include <string>

// A child process could not be started, or ended in a way that counts as a
// failure. Names the executable and its arguments (never secrets: the daemon's
// command line carries only verbs and loopback addresses).
class ProcessError : public std::exception {
public:
    ProcessError(QString executable, QStringList arguments, QString message, std::optional<int> errorCode = {});

    const QString &executable() const { return m_executable; }
    const QStringList &arguments() const { return m_arguments; }
    const QString &message() const { return m_message; }
    const std::optional<int> &errorCode() const { return m_errorCode; }
    QString toString() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_executable;
    QStringList m_arguments;
    QString m_message;
    std::optional<int> m_errorCode;
    std::string m_what;
};
