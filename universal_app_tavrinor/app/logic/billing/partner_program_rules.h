#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One row of the partner page: a referral link or a coupon, or the empty
// row that only offers to create a coupon.
struct PartnerField {
    Q_GADGET
    QML_VALUE_TYPE(partnerField)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(bool copied MEMBER copied)
    Q_PROPERTY(bool showAdd MEMBER showAdd)
    Q_PROPERTY(bool showCopy MEMBER showCopy)
public:
    QString value;
    bool copied = false;  // "Data copied" in place of the value
    bool showAdd = false;
    bool showCopy = true;
    friend bool operator==(const PartnerField &, const PartnerField &) = default;
};

// What the partner page shows of the store's values, without a window.
namespace PartnerProgramRules {

// Whether a referral link is listed: not when its host is the customer
// panel's; a link that does not read as an address is listed.
bool isReferralLinkShown(const QString &link, const QString &customerPanelHost);
// The listed links in order, each marked when it is the value copied last.
QList<PartnerField> linkFields(const QStringList &links, const QString &customerPanelHost, const QString &copiedValue);
// The coupon section: a row per coupon (the add control on the last one
// while a coupon may be made); nothing at all without coupons when none may
// be made; a single empty row with only the add control without coupons
// when one may.
QList<PartnerField> couponFields(const QStringList &coupons, bool canCreateCoupon, const QString &copiedValue);
// An amount with two decimals and a point ("12.50", "0.00").
QString amountText(double amount);
// The host of an absolute address ("panel.tavrinor.com"); empty if none.
QString hostOf(const QString &url);

}  // namespace PartnerProgramRules
