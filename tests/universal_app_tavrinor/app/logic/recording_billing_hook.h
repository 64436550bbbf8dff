/*
 * A billing hook for tests that records, in a list the caller owns, the order in which loadData,
 * resetServices and onAppResumed run. Every other member finishes at once with an empty or default
 * answer. A test can therefore compare the list with an expected sequence of calls.
 */
#pragma once

#include <QStringList>

#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"

namespace apptest {

// A billing feature that does nothing but write "loadData", "resetServices"
// and "onAppResumed" to `events` as they are called.
class RecordingBillingHook : public BillingHook {
public:
    explicit RecordingBillingHook(QStringList &events) : m_events(events) {}

    QCoro::Task<void> initialize() override { co_return; }
    std::vector<RouteNode> mainTabRoutes() const override { return {}; }
    std::vector<RouteNode> detailRoutes() const override { return {}; }
    std::vector<Provider> createProviders() const override { return {}; }
    QCoro::Task<void> loadData() override {
        m_events.append(QStringLiteral("loadData"));
        co_return;
    }
    QCoro::Task<void> updateBalance() override { co_return; }
    QString readBalance(RouteScope &) const override { return {}; }
    QCoro::Task<void> resetServices() override {
        m_events.append(QStringLiteral("resetServices"));
        co_return;
    }
    QCoro::Task<void> onAppResumed() override {
        m_events.append(QStringLiteral("onAppResumed"));
        co_return;
    }

private:
    // This is a reference, not a copy. The caller's list must outlive the hook, and each append
    // shows up directly in the test that passed the list in.
    QStringList &m_events;
};

}  // namespace apptest
