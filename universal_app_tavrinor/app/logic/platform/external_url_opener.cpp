#include "universal_app_tavrinor/app/logic/platform/external_url_opener.h"

#include <QDesktopServices>

std::optional<QUrl> ExternalUrlOpener::parseAllowed(const QString &text) {
    // Tolerant like a browser's address bar, but without guessing: a text
    // without a scheme stays without one (QUrl::fromUserInput would make
    // "example" into "http://example").
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty()) return std::nullopt;
    static const QStringList allowed{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                     QStringLiteral("tg")};
    // QUrl keeps schemes in lower case.
    if (!allowed.contains(url.scheme())) return std::nullopt;
    // A web address without a host ("https:") would open an empty browser page.
    if (url.scheme().startsWith(QLatin1String("http")) && url.host().isEmpty()) return std::nullopt;
    return url;
}

bool SystemUrlOpener::open(const QUrl &url) {
    if (m_hostOpenUrl) return m_hostOpenUrl(url.toString(QUrl::FullyEncoded).toUtf8().constData());
    return QDesktopServices::openUrl(url);
}
