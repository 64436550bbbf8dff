/*
 * Hands each stored golden profile to an ApplicationWorker that talks to the fake daemon, then
 * reads the fake's journal to confirm one CheckConfig call per profile and no refusal.
 */
#include <gtest/gtest.h>

#include "fixtures/fake_daemon/fake_daemon.h"
#include "golden_profiles.h"
#include "singbox_bridge/daemon/application_worker.h"
#include "support/test_support.h"

namespace {

// Every golden profile is one the daemon's profile check accepts.
TEST(GoldenProfilesCheckTest, EachPassesTheDaemonsProfileCheck) {
    test::FakeDaemon fake;
    ApplicationWorker worker(test::FakeDaemon::executablePath());
    for (const vpntest::GoldenCase &golden : vpntest::goldenCases()) {
        const QString profile = golden.expected();
        ASSERT_FALSE(profile.isEmpty()) << golden.name;
        EXPECT_NO_THROW(test::await(worker.checkConfig(profile))) << golden.name;
    }
    // One journal call per case shows that no profile was skipped or checked twice.
    EXPECT_EQ(fake.entries("call", "CheckConfig").size(), vpntest::goldenCases().size());
    EXPECT_TRUE(fake.entries("invalid", "CheckConfig").empty());
}

}  // namespace
