#pragma once

#include <exception>
#include <string>

// The one failure of the share-link import. Its message is English, is shown to
// the user as the connect error and may quote the link, that is a password or a
// UUID: never write it to the log. what() therefore carries only the class name,
// so handlers that log whatever escapes them (spawn) leak nothing.
class ShareParseException : public std::exception {
public:
    explicit ShareParseException(std::string message) : m_message(std::move(message)) {}

    const std::string &message() const { return m_message; }
    // "ShareParseException: <message>"
    std::string toString() const { return "ShareParseException: " + m_message; }
    const char *what() const noexcept override { return "ShareParseException"; }

private:
    std::string m_message;
};
