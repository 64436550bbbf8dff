#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Hands a link to the system (the default browser, the mail program, the
// messenger). Every place that opens a link goes through
// ExternalUrlOpener::parseAllowed first: links come from the backend.
class ExternalUrlOpener {
public:
    virtual ~ExternalUrlOpener() = default;

    // Whether the link was handed over. May throw.
    virtual bool open(const QUrl &url) = 0;

    // Reads `text` leniently as a URL. Nothing when it does not parse, has no
    // scheme, or its scheme is not one the application opens: http and https
    // (payment pages, documents, the web site; with a host), mailto (the mail program) and
    // tg (MTProto proxy links). `file:`, `javascript:` and every other scheme
    // never reach the system.
    static std::optional<QUrl> parseAllowed(const QString &text);
};

// The host program's URL-opening plugin; when the host gave none (tests, a
// run inside another program), Qt's desktop services.
class SystemUrlOpener : public ExternalUrlOpener {
public:
    using HostOpenUrl = bool (*)(const char *utf8Url);

    explicit SystemUrlOpener(HostOpenUrl hostOpenUrl = nullptr) : m_hostOpenUrl(hostOpenUrl) {}

    bool open(const QUrl &url) override;

private:
    HostOpenUrl m_hostOpenUrl;
};
