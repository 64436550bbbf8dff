/*
 * Tests the QML-facing debug store over a DebugService backed by a fake settings repository. The
 * store forwards switches to the service and emits one change signal per switch. It polls a native
 * log on a two-second timer, and it takes a VPN core as its log source. It backs
 * MockConnectionForm, which checks, trims and saves the mock endpoint. A failed save is reported
 * through saveError, saveFailed and the absence of a snack bar. The fixture seeds the fake before
 * the service is built, and settles before the store is created.
 */
#include "universal_app_tavrinor/app/logic/debug/debug_store.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <stdexcept>

#include "domain/fakes/fake_local_repositories.h"
#include "shared/app_logger.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/vpn/proxy_vpn_core.h"

namespace {

using storetest::StoreTest;

class DebugStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The fake replaces the locator's repository; the returned pointer lets the test seed it
        // and inspect what gets stored.
        repository = replace<DebugSettingsRepository>(std::make_shared<DomainFakes::FakeDebugSettingsRepository>());
        repository->settings = DebugSettingsModel{false,
                                                  false,
                                                  QStringLiteral("10.0.0.9"),
                                                  63072,
                                                  63073,
                                                  QStringLiteral("mock"),
                                                  QStringLiteral("Stored-Mock-Pw")};
        debug = std::make_shared<DebugService>(DebugService::UseCases::from(serviceLocator()));
        // Lets the service finish reading the seeded settings before the store is built on top of
        // it.
        settle();
        store = std::make_unique<DebugStore>(debug, serviceLocator());
    }
    void TearDown() override {
        // The store is released before the service it was given.
        store.reset();
        debug.reset();
        StoreTest::TearDown();
    }
    // A native log that counts its reads.
    void attachLog(QString text) {
        nativeText = std::move(text);
        // The lambda reads nativeText each time it is called, so the next poll sees whatever the
        // test assigned last.
        store->setNativeLog([this] {
            ++reads;
            return nativeText;
        });
    }

    std::shared_ptr<DomainFakes::FakeDebugSettingsRepository> repository;
    std::shared_ptr<DebugService> debug;
    std::unique_ptr<DebugStore> store;
    QString nativeText;
    int reads = 0;
};

TEST_F(DebugStoreTest, ForwardsTheDevelopersSwitchesToTheService) {
    QSignalSpy enabled(store.get(), &DebugStore::isEnabledChanged);
    QSignalSpy logs(store.get(), &DebugStore::isSingBoxLogsEnabledChanged);
    QSignalSpy mock(store.get(), &DebugStore::useMockEndpointChanged);
    store->updateIsEnabled(true);
    store->updateSingBoxLogsEnabled(true);
    store->toggleUseMock();
    // The service's updates are asynchronous, so settle lets them finish before the checks.
    settle();
    EXPECT_TRUE(store->isEnabled());
    EXPECT_TRUE(store->isSingBoxLogsEnabled());
    EXPECT_TRUE(store->useMockEndpoint());
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(logs.count(), 1);
    EXPECT_EQ(mock.count(), 1);
    EXPECT_TRUE(repository->settings.isEnabled);
    EXPECT_TRUE(repository->settings.useMockEndpoint);
    // A second toggle turns useMockEndpoint off again in the repository.
    store->toggleUseMock();
    settle();
    EXPECT_FALSE(repository->settings.useMockEndpoint);
}

TEST_F(DebugStoreTest, PollingFetchesAtOnceThenEveryTwoSecondsWithOneTimer) {
    // Lines are split on newlines with the empty line dropped, and logsText joins them with "\n"
    // and no trailing newline.
    attachLog(QStringLiteral("first\n\nsecond\n"));
    store->startLogPolling();
    EXPECT_EQ(reads, 1);  // at once
    EXPECT_EQ(store->logs(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(store->logsText(), QStringLiteral("first\nsecond"));
    store->startLogPolling();  // replaces the running timer
    EXPECT_EQ(reads, 2);
    // Three seconds covers one two-second tick but not two, so there is exactly one more read.
    pass(3.0);
    EXPECT_EQ(reads, 3);  // one tick of one timer
    store->stopLogPolling();
    EXPECT_FALSE(store->isPolling());
    // Once polling stops, 4.5 seconds pass without a read.
    pass(4.5);
    EXPECT_EQ(reads, 3);
}

TEST_F(DebugStoreTest, WithoutAFacadePollingLeavesTheLinesAsTheyWere) {
    // With no native log set, polling reads nothing and the lines stay empty.
    store->startLogPolling();
    pass(2.5);
    EXPECT_TRUE(store->logs().isEmpty());
    store->stopLogPolling();

    attachLog(QStringLiteral("kept"));
    store->fetchLogs();
    // An empty function removes the source; polling then leaves the "kept" line from the last
    // fetch in place.
    store->setNativeLog({});
    store->startLogPolling();
    pass(2.5);
    EXPECT_EQ(store->logs(), QStringList{QStringLiteral("kept")});
    store->stopLogPolling();
    store->clearLogs();
    EXPECT_TRUE(store->logs().isEmpty());
}

TEST_F(DebugStoreTest, TheConnectionFacadesNativeLogIsEmptyHere) {
    ProxyVpnCore core;
    // A ProxyVpnCore counts as a native log source, and its log is empty in this test.
    store->attachVpnCore(&core);
    EXPECT_TRUE(store->hasNativeLog());
    store->fetchLogs();
    EXPECT_TRUE(store->logs().isEmpty());
    QObject other;
    DebugStore fresh(debug, serviceLocator());
    fresh.attachVpnCore(&other);  // not a facade
    EXPECT_FALSE(fresh.hasNativeLog());
}

TEST_F(DebugStoreTest, TheMockFormNamesEveryInvalidValueInOrder) {
    struct Case {
        QString ip, portHttp, portSocks5, username, password;
        QStringList invalid;
    };
    const QString ip = QStringLiteral("10.0.0.1"), user = QStringLiteral("u"), pw = QStringLiteral("p");
    // Invalid fields are listed in the fixed order ip, port_http, port_socks5, username, password.
    // A port must be a whole number from 1 to 65535 after trimming, so " 80 " passes, while 0,
    // 65536 and "x" fail. Text made only of spaces counts as empty.
    const Case cases[] = {
        {{}, {}, {}, {}, {}, {"ip", "port_http", "port_socks5", "username", "password"}},
        {ip, QStringLiteral("0"), QStringLiteral("65536"), user, pw, {"port_http", "port_socks5"}},
        {ip, QStringLiteral("1"), QStringLiteral("65535"), user, pw, {}},
        {ip, QStringLiteral(" 80 "), QStringLiteral("x"), user, pw, {"port_socks5"}},
        {QStringLiteral("  "),
         QStringLiteral("80"),
         QStringLiteral("81"),
         QStringLiteral(" "),
         QStringLiteral(" "),
         {"ip", "username", "password"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MockConnectionForm::invalidNames(c.ip, c.portHttp, c.portSocks5, c.username, c.password), c.invalid)
            << c.ip.toStdString() << "/" << c.portHttp.toStdString() << "/" << c.portSocks5.toStdString();
}

TEST_F(DebugStoreTest, TheMockFormStoresTrimmedValuesOrNothing) {
    MockConnectionForm form;
    form.setStore(store.get());
    // The form starts from the store's values, so portHttp shows the seeded 63072.
    EXPECT_EQ(form.property("portHttp").toString(), QStringLiteral("63072"));
    QSignalSpy invalid(&form, &MockConnectionForm::invalidValues);
    for (const char *name : {"ip", "portHttp", "portSocks5", "username", "password"}) form.setProperty(name, QString());
    // With every field empty, nothing is stored: invalidValues fires once naming all five fields,
    // and the store keeps port 63072.
    test::await(form.saveNow());
    ASSERT_EQ(invalid.count(), 1);
    EXPECT_EQ(invalid.at(0).at(0).toString(),
              QStringLiteral("Invalid: ip, port_http, port_socks5, username, password"));
    EXPECT_EQ(store->mockPortHttp(), 63072);

    form.setProperty("ip", QStringLiteral(" 10.9.8.7 "));
    form.setProperty("portHttp", QStringLiteral("1"));
    form.setProperty("portSocks5", QStringLiteral("65535"));
    form.setProperty("username", QStringLiteral(" dev "));
    form.setProperty("password", QStringLiteral(" Form-Secret-9 "));
    // The values are trimmed before storing, and the boundary ports 1 and 65535 pass. Success
    // shows one "Mock connection saved" snack bar with the "normal" style and a duration of 3.
    test::await(form.saveNow());
    EXPECT_EQ(invalid.count(), 1);
    EXPECT_EQ(repository->settings, (DebugSettingsModel{false, false, QStringLiteral("10.9.8.7"), 1, 65535,
                                                        QStringLiteral("dev"), QStringLiteral("Form-Secret-9")}));
    EXPECT_EQ(snackBars, (std::vector<storetest::ShownSnackBar>{
                             {QStringLiteral("Mock connection saved"), QStringLiteral("normal"), 3}}));

    // resetNow stores the defaults and refills the form's fields from the store.
    test::await(form.resetNow());
    EXPECT_EQ(form.property("portHttp").toString(), QStringLiteral("63072"));
    EXPECT_EQ(form.property("ip").toString(), store->mockIp());
    EXPECT_EQ(repository->settings.mockPortSocks5, 63073);
    // The password typed into the form never reaches the log history.
    for (const AppLogEntry &entry : appLogger().history()) EXPECT_FALSE(entry.text.contains("Form-Secret-9"));
}

// A store that fails is shown instead of "saved": the panel reads saveError,
// the mock sheet stays open with its values and says why.
TEST_F(DebugStoreTest, AFailedStoreIsShownInsteadOfSaved) {
    const QString failure = QStringLiteral("Developer settings were not saved");
    QSignalSpy failed(store.get(), &DebugStore::saveFailed);
    // Every update on the fake now fails.
    repository->failUpdates = true;
    store->updateIsEnabled(true);
    settle();
    EXPECT_TRUE(store->isEnabled());  // for this run
    // The switch keeps its new value for this run, and saveError holds the service's message.
    EXPECT_EQ(store->saveError(), failure);
    store->toggleUseMock();
    settle();
    EXPECT_EQ(failed.count(), 2);

    MockConnectionForm form;
    form.setStore(store.get());
    form.setProperty("ip", QStringLiteral("10.9.8.7"));
    test::await(form.saveNow());
    // The failed form save emits a third saveFailed with the message, shows no snack bar, and the
    // form keeps its ip.
    EXPECT_EQ(failed.count(), 3);
    EXPECT_EQ(failed.at(2).at(0).toString(), failure);
    EXPECT_TRUE(snackBars.empty());  // no "Mock connection saved"
    EXPECT_EQ(form.property("ip").toString(), QStringLiteral("10.9.8.7"));
    test::await(form.resetNow());
    // A failing resetNow also emits saveFailed.
    EXPECT_EQ(failed.count(), 4);
    // saveMockData throws to a caller that awaits it, and the fake's isEnabled stays false because
    // nothing was stored.
    EXPECT_THROW(
        test::await(store->saveMockData(QStringLiteral("10.0.0.1"), 1, 2, QStringLiteral("u"), QStringLiteral("p"))),
        std::runtime_error);
    EXPECT_FALSE(repository->settings.isEnabled);

    // The next store that succeeds clears the error and says "saved".
    repository->failUpdates = false;
    form.setProperty("ip", QStringLiteral("10.9.8.6"));
    form.setProperty("username", QStringLiteral("dev"));
    form.setProperty("password", QStringLiteral("Form-Secret-8"));
    test::await(form.saveNow());
    // The successful save empties saveError and still emits saveFailed, which makes five signals
    // in all.
    EXPECT_EQ(store->saveError(), QString());
    EXPECT_EQ(failed.count(), 5);
    EXPECT_EQ(repository->settings.mockIp, QStringLiteral("10.9.8.6"));
    EXPECT_EQ(snackBars, (std::vector<storetest::ShownSnackBar>{
                             {QStringLiteral("Mock connection saved"), QStringLiteral("normal"), 3}}));
}

}  // namespace
