/*
 * Opens a link through Qt's desktop services, but only once it has a scheme and parses as a strict
 * URL.
 */
#include "host/plugins/url_opener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool openUrlWithSystem(const char *utf8Url) {
    if (!utf8Url || !hasUrlScheme(utf8Url)) return false;
    // StrictMode refuses malformed text instead of repairing it.
    const QUrl url(QString::fromUtf8(utf8Url), QUrl::StrictMode);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}
