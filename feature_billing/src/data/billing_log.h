#pragma once

#include <QString>

// The name the billing data layer logs under.
namespace BillingLog {
inline QString name() { return QStringLiteral("Billing"); }
}  // namespace BillingLog
