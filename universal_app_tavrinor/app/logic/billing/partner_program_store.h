#pragma once

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "universal_app_tavrinor/app/logic/billing/partner_program_rules.h"
#include "universal_app_tavrinor/app/logic/billing/partner_program_service.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class Clipboard;

// The partner page's state: the service's figures and coupons mirrored, the
// load and the coupon creation under way, and the value copied last (for
// 2 s). The main shell creates it at the first lookup, each with a service
// of its own, and disposes it on leaving; its constructor starts the only
// load, so the page opened again shows the same data without a request.
class PartnerProgramStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main shell provides the partner programme store")
    // Most properties come from the TAVRINOR_OBSERVABLE rows at the end of the class.
    Q_PROPERTY(double totalIncome READ totalIncome NOTIFY infoChanged)
    Q_PROPERTY(qint64 couponPercent READ couponPercent NOTIFY infoChanged)
    // The hint's two hosts (settings of the build).
    Q_PROPERTY(QString publicSiteHost READ publicSiteHost CONSTANT)
    Q_PROPERTY(QString customerPanelHost READ customerPanelHost CONSTANT)
public:
    // `customerPanelHost`: the host whose referral links are not listed.
    PartnerProgramStore(std::shared_ptr<PartnerProgramService> service, std::shared_ptr<Clipboard> clipboard,
                        QString publicSiteHost, QString customerPanelHost);
    // With the hosts of the build's settings.
    PartnerProgramStore(std::shared_ptr<PartnerProgramService> service, std::shared_ptr<Clipboard> clipboard);
    ~PartnerProgramStore() override;

    const std::shared_ptr<PartnerProgramService> &service() const { return m_service; }
    double totalIncome() const { return info().totalIncome; }
    qint64 couponPercent() const { return info().couponPercent; }
    QString publicSiteHost() const { return m_publicSiteHost; }
    QString customerPanelHost() const { return m_customerPanelHost; }

    QCoro::Task<void> fetch();
    // Ignored while a coupon is being made.
    QCoro::Task<void> createCoupon();
    // Puts `value` on the clipboard and marks it copied for 2 s, unless
    // another value is copied meanwhile.
    QCoro::Task<void> copy(QString value);
    Q_INVOKABLE void startCreateCoupon();
    Q_INVOKABLE void startCopy(const QString &value);
    // An amount as the page shows it ("12.50").
    Q_INVOKABLE static QString amountText(double amount) { return PartnerProgramRules::amountText(amount); }

    // Ends the mirroring of the service.
    void dispose();
    bool isDisposed() const { return m_disposed; }

    // For debugging: each observable as "name: value", one a line.
    QString toString() const;

private:
    std::shared_ptr<PartnerProgramService> m_service;
    std::shared_ptr<Clipboard> m_clipboard;
    QString m_publicSiteHost;
    QString m_customerPanelHost;
    bool m_disposed = false;

    TAVRINOR_OBSERVABLE_CPP(PartnerProgramStore, PartnerProgramInfoModel, info)
    TAVRINOR_OBSERVABLE(PartnerProgramStore, QStringList, coupons)
    TAVRINOR_OBSERVABLE(PartnerProgramStore, bool, canCreateCoupon, false)
    TAVRINOR_OBSERVABLE(PartnerProgramStore, bool, isLoading, false)
    TAVRINOR_OBSERVABLE(PartnerProgramStore, bool, isCreatingCoupon, false)
    TAVRINOR_OBSERVABLE(PartnerProgramStore, QString, copiedValue)
    // Only the spinner: the first load runs and no link is known yet.
    TAVRINOR_OBSERVABLE(PartnerProgramStore, bool, showsOnlySpinner, false)
    // PartnerField values: the listed links, the coupon section.
    TAVRINOR_OBSERVABLE(PartnerProgramStore, QVariantList, linkFields)
    TAVRINOR_OBSERVABLE(PartnerProgramStore, QVariantList, couponFields)
};
