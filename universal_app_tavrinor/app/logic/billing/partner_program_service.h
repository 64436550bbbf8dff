#pragma once

#include <QObject>

#include "feature_billing/src/domain/use_cases/billing_use_cases.h"

// The partner programme's figures and coupons.
class PartnerProgramService : public QObject {
    Q_OBJECT
public:
    explicit PartnerProgramService(BillingUseCases useCases) : m_useCases(std::move(useCases)) {}

private:
    BillingUseCases m_useCases;
};
