#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "feature_billing/src/domain/entities/payment_method_model.h"

class QQmlEngine;
class QJSEngine;

// What the balance and payment pages show beyond the raw values, as pure
// functions, and their QML face (`PaymentRules.summary(...)`). A language
// code is that of the interface: "en" is English, anything else Russian
// where the rule says so.
class PaymentRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static PaymentRules *create(QQmlEngine *, QJSEngine *);

    // The methods' names in order, each in the language (the other
    // language's when empty), empties dropped, joined with ", ".
    static QString methodSummary(const QList<PaymentMethodModel> &methods, bool english);
    // The row's name: English or Russian, no fallback to the other.
    static QString methodName(const PaymentMethodModel &method, bool english);
    // The row's description: the language's, the other one's when empty.
    static QString methodDescription(const PaymentMethodModel &method, bool english);
    // Where an icon or logo path is drawn from: an http(s) URL and a
    // "data:image" URI as they are; a path on the backend's host on
    // `baseUrl` with its path "/" and no query or fragment; nothing for an
    // empty path or any other scheme (file:, javascript:).
    static std::optional<QUrl> resolveBackendAssetUrl(const QString &path, const QString &baseUrl);
    // The top-up amount of the amount field's text, in dollars: digits with
    // "." or "," as the decimal point, spaces around them ignored. None when
    // there is nothing to pay: no number (an empty field, a lone point) or
    // one that is not above zero ("0", "0,00").
    static std::optional<double> topUpAmount(const QString &amountText);
    // An operation's date as "dd.MM.yyyy HH:mm"; a text that is not a date
    // as received (a history never dates a payment "now").
    static QString operationDate(const QString &payDate);

    Q_INVOKABLE static QString summary(const QStringList &namesEn, const QStringList &namesRu, const QString &language);
    Q_INVOKABLE static QString name(const QString &nameEn, const QString &nameRu, const QString &language);
    Q_INVOKABLE static QString description(const QString &descriptionEn, const QString &descriptionRu,
                                           const QString &language);
    // resolveBackendAssetUrl on the first API base URL; "" for nothing.
    Q_INVOKABLE static QString assetUrl(const QString &path);
    Q_INVOKABLE static QString operationDateText(const QString &payDate) { return operationDate(payDate); }
    // "$" and the amount as the backend sent it.
    Q_INVOKABLE static QString amountText(const QString &amount) { return QLatin1Char('$') + amount; }

private:
    PaymentRules() = default;
};
