/*
 * Checks that a run registers the system clipboard as one shared instance, and that two copy
 * paths, a proxy row's link and the debug page's logs, write through whatever Clipboard the
 * locator holds and then show their snack bar. The fixture swaps in a recording clipboard after
 * the base setup, so in the copy tests each copy lands in its `copied` list instead of the real
 * clipboard.
 */
#include "universal_app_tavrinor/app/logic/platform/clipboard.h"

#include <gtest/gtest.h>

#include "domain/fakes/fake_local_repositories.h"
#include "domain/fakes/fake_repositories.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/home/proxy_rows.h"
#include "universal_app_tavrinor/app/logic/debug/debug_store.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/i18n/tr.h"
#include "universal_app_tavrinor/support/recording_clipboard.h"
#include "universal_app_tavrinor/support/app_registrations.h"

namespace storetest {
namespace {

// One MTProto proxy with its messenger link.
class MtProxyRepository : public DomainFakes::FakeProxyRepository {
public:
    MtProxyRepository() { failure = nullptr; }
    // Answers every fetch with a page of one proxy whose id is 11; the row test below copies this
    // id's link.
    QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> fetchMtProxies(QueryMap) override {
        MtProxyModel telegram;
        telegram.id = 11;
        telegram.url = QStringLiteral("tg://proxy?server=198.51.100.3&port=443&secret=abc123");
        co_return answer(PaginationResponseModel<MtProxyModel>{{telegram}, false});
    }
};

// The run's locator with the recording clipboard in place of the system's.
class ClipboardTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The base setup has already registered a Clipboard, so it is unregistered first; after
        // the new registration, later get<Clipboard>() calls hand out `clipboard`.
        serviceLocator().unregister<Clipboard>();
        serviceLocator().registerSingleton<Clipboard>(clipboard);
    }

    // The fixture and the locator share this pointer, so tests read what was copied straight from
    // it.
    std::shared_ptr<apptest::RecordingClipboard> clipboard = std::make_shared<apptest::RecordingClipboard>();
};

TEST_F(ClipboardTest, TheRunRegistersTheSystemsClipboard) {
    // A fresh locator rather than the fixture's, so the recording clipboard cannot hide what a run
    // registers.
    ServiceLocator locator;
    apptest::registerAsARun(locator);
    EXPECT_NE(dynamic_cast<SystemClipboard *>(locator.get<Clipboard>().get()), nullptr);
    // Two lookups returning the same pointer show that the clipboard is held as a singleton.
    EXPECT_EQ(locator.get<Clipboard>(), locator.get<Clipboard>());
}

TEST_F(ClipboardTest, AProxyRowsCopiedLinkLandsInTheRunsClipboard) {
    replace<ProxyRepository>(std::make_shared<MtProxyRepository>());
    // The service must hold the fetched proxy before ProxyRows can find id 11 to copy.
    test::await(get<ProxyService>()->fetchMtProxies());
    Tr tr{AppLocalizations::english()};
    ProxyRows rows(&serviceLocator(), &tr);
    rows.copyMtProxyUrl(11);
    EXPECT_EQ(clipboard->copied, QStringList{QStringLiteral("tg://proxy?server=198.51.100.3&port=443&secret=abc123")});
    ASSERT_EQ(snackBars.size(), 1u);
    EXPECT_EQ(snackBars[0].text, QStringLiteral("Data copied"));
}

TEST_F(ClipboardTest, TheDebugLogsCopiedLandInTheRunsClipboard) {
    replace<DebugSettingsRepository>(std::make_shared<DomainFakes::FakeDebugSettingsRepository>());
    auto debug = std::make_shared<DebugService>(DebugService::UseCases::from(serviceLocator()));
    // Pending work is settled before the store is built on the service.
    settle();
    DebugStore store(debug, serviceLocator());
    // The stub log ends with a newline and the expected copy does not, so copying drops the
    // trailing newline.
    store.setNativeLog([] { return QStringLiteral("first line\nsecond line\n"); });
    // fetchLogs() comes before copyLogs() because the copy takes the logs already fetched into the
    // store.
    store.fetchLogs();
    store.copyLogs();
    EXPECT_EQ(clipboard->copied, QStringList{QStringLiteral("first line\nsecond line")});
    ASSERT_EQ(snackBars.size(), 1u);
    EXPECT_EQ(snackBars[0].text, QStringLiteral("Logs copied to clipboard"));
}

}  // namespace
}  // namespace storetest
