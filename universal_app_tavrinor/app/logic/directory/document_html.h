#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The legal documents arrive as backend HTML with inline styles of their own
// (colours made for a white page). Every `style="..."` / `style='...'`
// attribute is removed, in any letter case, with the blanks before it and
// around its "=" (also inside a longer attribute name or in body text), so
// the document reads in the application's colours.
QString stripInlineStyles(const QString &html);

// The document viewer's access to its HTML and its links.
class DocumentHtml : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static DocumentHtml *create(QQmlEngine *, QJSEngine *);

    // The document without its inline styles, under one rule for every
    // element: white text on a transparent background.
    Q_INVOKABLE static QString documentHtml(const QString &html);
    // A link of a document: handed to the main service, whose scheme
    // allow-list decides (http(s) with a host, mailto, tg). False when refused.
    Q_INVOKABLE static bool openLink(const QString &link);

private:
    DocumentHtml() = default;
};
