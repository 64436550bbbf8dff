#pragma once

#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include "feature_billing/src/domain/entities/partner_program_info_model.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

// The partner programme's figures and coupons. Each partner page store has
// one of its own. A failed load shows the request handler's snack bar and
// leaves the values as they were (the empty ones before the first answer).
class PartnerProgramService : public QObject {
    Q_OBJECT
public:
    explicit PartnerProgramService(BillingUseCases useCases) : m_useCases(std::move(useCases)) {}

    // The figures and the coupons together; ends when both have.
    QCoro::Task<void> fetch();
    QCoro::Task<void> fetchInfo();
    QCoro::Task<void> fetchCoupons();
    // True when the backend made a coupon; the coupons are then reloaded
    // before it yields.
    QCoro::Task<bool> createCoupon();

private:
    BillingUseCases m_useCases;

    TAVRINOR_OBSERVABLE_CPP(PartnerProgramService, PartnerProgramInfoModel, info)
    TAVRINOR_OBSERVABLE_CPP(PartnerProgramService, QStringList, coupons)
    TAVRINOR_OBSERVABLE_CPP(PartnerProgramService, bool, canCreateCoupon, false)
};
