/*
 * Pure functions that turn the partner page's links, coupons and amounts into rows and texts, with
 * no state of their own.
 */
#include "universal_app_tavrinor/app/logic/billing/partner_program_rules.h"

#include <QUrl>

namespace PartnerProgramRules {

bool isReferralLinkShown(const QString &link, const QString &customerPanelHost) {
    // A link that fails strict parsing or has no host is listed. The host comparison ignores case,
    // so "Panel.Example" matches "panel.example".
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return true;
    return url.host().compare(customerPanelHost, Qt::CaseInsensitive) != 0;
}

QList<PartnerField> linkFields(const QStringList &links, const QString &customerPanelHost, const QString &copiedValue) {
    QList<PartnerField> fields;
    for (const QString &link : links) {
        if (isReferralLinkShown(link, customerPanelHost))
            fields.append({link, !copiedValue.isEmpty() && link == copiedValue, false, true});
    }
    return fields;
}

QList<PartnerField> couponFields(const QStringList &coupons, bool canCreateCoupon, const QString &copiedValue) {
    if (coupons.isEmpty()) {
        if (!canCreateCoupon) return {};
        return {PartnerField{QString(), false, true, false}};
    }
    QList<PartnerField> fields;
    // Only the last row can carry the add control, so ["A", "B"] with creation allowed puts it on
    // "B" alone. Equal coupons are all marked when copied.
    for (qsizetype i = 0; i < coupons.size(); ++i) {
        const bool last = i == coupons.size() - 1;
        fields.append({coupons[i], !copiedValue.isEmpty() && coupons[i] == copiedValue, last && canCreateCoupon, true});
    }
    return fields;
}

QString amountText(double amount) { return QString::number(amount, 'f', 2); }

// The tolerant parse gives no host to text without a scheme, such as "panel.example", because it
// reads as a path.
QString hostOf(const QString &url) { return QUrl(url).host(); }

}  // namespace PartnerProgramRules
