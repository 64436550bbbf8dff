#pragma once

#include <QString>
#include <exception>
#include <string>

// An operation was called in a state that does not allow it ("... must be
// called first"), or a peer broke its contract ("worker did not report a
// ready port"). The message is shown as is.
class StateError : public std::exception {
public:
    explicit StateError(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};
