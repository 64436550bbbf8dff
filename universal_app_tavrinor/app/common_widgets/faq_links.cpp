/*
 * Decides which FAQ links may be opened, opens them through MainService, and wraps answer HTML in
 * a fixed paragraph and link style. All its methods are static; create only gives QML one shared
 * instance.
 */
#include "universal_app_tavrinor/app/common_widgets/faq_links.h"

#include <QQmlEngine>

#include "universal_app_tavrinor/app/logic/session/main_service.h"

FaqLinks *FaqLinks::create(QQmlEngine *, QJSEngine *) {
    // The static local is built once, and C++ ownership keeps any QML engine from deleting it, so
    // every engine gets the same object.
    static FaqLinks *instance = [] {
        auto *links = new FaqLinks;
        QQmlEngine::setObjectOwnership(links, QQmlEngine::CppOwnership);
        return links;
    }();
    return instance;
}

bool FaqLinks::isOpenable(const QString &link) {
    // Surrounding blanks are trimmed first so they do not make a link fail; the scheme is
    // lower-cased below, so "HTTPS:" passes too.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // "http:foo" parses but has no host, so it is refused.
        return !url.host().isEmpty();
    }
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tg");
}

bool FaqLinks::open(const QString &link) {
    // Through the main service, whose allow-list decides again and which
    // tells the user when the system cannot open the link; a link refused
    // here is reported the same way.
    if (isOpenable(link)) return MainService::openWithRun(link.trimmed());
    // A refused link is reported to the user just like a link the system could not open.
    MainService::reportNotOpened();
    return false;
}

QString FaqLinks::answerHtml(const QString &answer) {
    // The answer is placed between the body tags as it is given, after the style that sets 13px
    // white Source Sans Pro for paragraphs and underlined links.
    return QStringLiteral(
               "<html><head><style>"
               "body { margin-top: 16px; margin-bottom: 16px; margin-left: 0; margin-right: 0; }"
               "p { margin: 0; padding: 0; font-family: 'Source Sans Pro'; font-size: 13px; font-weight: 400;"
               " color: #ffffff; line-height: 123%; }"
               "a { font-family: 'Source Sans Pro'; font-size: 13px; font-weight: 400; color: #ffffff;"
               " text-decoration: underline; }"
               "</style></head><body>") +
           answer + QStringLiteral("</body></html>");
}
