#include "universal_app_tavrinor/app/balance/payment_rules.h"

#include <algorithm>
#include <cmath>

#include "shared/date_text.h"
#include "shared/env_constants.h"

namespace {

bool isEnglish(const QString &language) { return language == QLatin1String("en"); }

QString either(const QString &first, const QString &second) { return first.isEmpty() ? second : first; }

}  // namespace

PaymentRules *PaymentRules::create(QQmlEngine *, QJSEngine *) { return new PaymentRules; }

QString PaymentRules::methodSummary(const QList<PaymentMethodModel> &methods, bool english) {
    QStringList names;
    for (const PaymentMethodModel &method : methods) {
        const QString name = english ? either(method.nameEn, method.nameRu) : either(method.nameRu, method.nameEn);
        if (!name.isEmpty()) names.append(name);
    }
    return names.join(QStringLiteral(", "));
}

QString PaymentRules::methodName(const PaymentMethodModel &method, bool english) {
    return english ? method.nameEn : method.nameRu;
}

QString PaymentRules::methodDescription(const PaymentMethodModel &method, bool english) {
    return english ? either(method.descriptionEn, method.descriptionRu)
                   : either(method.descriptionRu, method.descriptionEn);
}

std::optional<QUrl> PaymentRules::resolveBackendAssetUrl(const QString &path, const QString &baseUrl) {
    if (path.isEmpty()) return std::nullopt;
    if (path.startsWith(QLatin1String("data:image"))) return QUrl(path);
    const QUrl url(path);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
        return url;
    }
    if (!scheme.isEmpty()) return std::nullopt;
    QUrl base(baseUrl);
    if (!base.isValid() || base.host().isEmpty()) return std::nullopt;
    base.setPath(QStringLiteral("/"));
    base.setQuery(QString());
    base.setFragment(QString());
    const QString relative = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
    return base.resolved(QUrl(relative));
}

std::optional<double> PaymentRules::topUpAmount(const QString &amountText) {
    bool ok = false;
    const double amount = QString(amountText).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(amount) || amount <= 0) return std::nullopt;
    return amount;
}

QString PaymentRules::operationDate(const QString &payDate) {
    if (const auto value = DateText::parseIso(payDate))
        if (auto text = DateText::formatPattern(*value, u"dd.MM.yyyy HH:mm")) return *text;
    return payDate;
}

QString PaymentRules::summary(const QStringList &namesEn, const QStringList &namesRu, const QString &language) {
    QList<PaymentMethodModel> methods;
    for (qsizetype i = 0; i < std::max(namesEn.size(), namesRu.size()); ++i)
        methods.append(PaymentMethodModel{.nameEn = namesEn.value(i), .nameRu = namesRu.value(i)});
    return methodSummary(methods, isEnglish(language));
}

QString PaymentRules::name(const QString &nameEn, const QString &nameRu, const QString &language) {
    return methodName(PaymentMethodModel{.nameEn = nameEn, .nameRu = nameRu}, isEnglish(language));
}

QString PaymentRules::description(const QString &descriptionEn, const QString &descriptionRu, const QString &language) {
    return methodDescription(PaymentMethodModel{.descriptionEn = descriptionEn, .descriptionRu = descriptionRu},
                             isEnglish(language));
}

QString PaymentRules::assetUrl(const QString &path) {
    const QStringList bases = UrlConstants::appApiBaseUrls();
    const std::optional<QUrl> url = resolveBackendAssetUrl(path, bases.value(0));
    return url ? url->toString() : QString();
}
