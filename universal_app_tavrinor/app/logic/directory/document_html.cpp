/*
 * Prepares backend document HTML for display and opens its links, through a QML singleton of
 * static methods.
 */
#include "universal_app_tavrinor/app/logic/directory/document_html.h"

#include <QQmlEngine>
#include <QRegularExpression>

#include "universal_app_tavrinor/app/logic/session/main_service.h"

QString stripInlineStyles(const QString &html) {
    // Example: ` style = 'color:red'` is removed whole, the leading blank included.
    static const QRegularExpression inlineStyle(QStringLiteral(R"re(\s*style\s*=\s*("[^"]*"|'[^']*'))re"),
                                                QRegularExpression::CaseInsensitiveOption);
    return QString(html).remove(inlineStyle);
}

DocumentHtml *DocumentHtml::create(QQmlEngine *, QJSEngine *) {
    // One instance for every engine, created on the first call and set to C++ ownership so the QML
    // engine does not delete it.
    static DocumentHtml *instance = [] {
        auto *documents = new DocumentHtml;
        QQmlEngine::setObjectOwnership(documents, QQmlEngine::CppOwnership);
        return documents;
    }();
    return instance;
}

QString DocumentHtml::documentHtml(const QString &html) {
    return QStringLiteral(
               "<html><head><style>* { color: #FFFFFF; background-color: transparent; }</style></head>"
               "<body>") +
           stripInlineStyles(html) + QStringLiteral("</body></html>");
}

bool DocumentHtml::openLink(const QString &link) { return MainService::openWithRun(link); }
