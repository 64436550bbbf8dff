#pragma once

#include <QString>
#include <exception>
#include <string>

// A failure of the engine platform with a code the caller switches on
// ("CONNECT_FAILED", "DISCONNECT_FAILED", "INVALID_CONFIG") and a message for
// people (the daemon's message, or the text form of the gRPC failure).
class PlatformError : public std::exception {
public:
    static constexpr const char *kConnectFailed = "CONNECT_FAILED";
    static constexpr const char *kDisconnectFailed = "DISCONNECT_FAILED";
    static constexpr const char *kInvalidConfig = "INVALID_CONFIG";

    PlatformError(QString code, QString message)
        : m_code(std::move(code)),
          m_message(std::move(message)),
          m_what(QStringLiteral("PlatformError(%1, %2)").arg(m_code, m_message).toStdString()) {}

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_code;
    QString m_message;
    std::string m_what;
};
