#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The links of FAQ answers (backend HTML). Only http and https addresses with
// a host, mailto and tg links reach the system; file:, javascript: and every
// other scheme do nothing.
class FaqLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static FaqLinks *create(QQmlEngine *, QJSEngine *);

    // Whether `link` may be handed to the system.
    static bool isOpenable(const QString &link);
    // Hands an allowed link to the system through the main service; false,
    // and "Failed to open link" shown, when it is not allowed or the system
    // cannot open it.
    Q_INVOKABLE static bool open(const QString &link);
    // The answer with the look of its paragraphs and links.
    Q_INVOKABLE static QString answerHtml(const QString &answer);

private:
    FaqLinks() = default;
};
