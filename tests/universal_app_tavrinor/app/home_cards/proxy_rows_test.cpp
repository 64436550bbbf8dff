#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include "domain/fakes/fake_repositories.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/home/current_proxy_card.h"
#include "universal_app_tavrinor/app/home/proxy_rows.h"
#include "universal_app_tavrinor/app/logic/platform/external_url_opener.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/i18n/tr.h"
#include "universal_app_tavrinor/support/recording_url_opener.h"

namespace storetest {
namespace {

// Two MTProto proxies: one with a messenger link, one whose link the
// application must never hand to the system.
class MtProxiesRepository : public DomainFakes::FakeProxyRepository {
public:
    MtProxiesRepository() { failure = nullptr; }
    QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> fetchMtProxies(QueryMap) override {
        MtProxyModel telegram;
        telegram.id = 11;
        telegram.url = QStringLiteral("tg://proxy?server=198.51.100.3&port=443&secret=abc123");
        MtProxyModel script;
        script.id = 12;
        script.url = QStringLiteral("javascript:alert(1)");
        co_return answer(PaginationResponseModel<MtProxyModel>{{telegram, script}, false});
    }
};

class ProxyRowsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        replace<ProxyRepository>(std::make_shared<MtProxiesRepository>());
        serviceLocator().registerSingleton<ExternalUrlOpener>(opener);
    }

    std::shared_ptr<apptest::RecordingUrlOpener> opener = std::make_shared<apptest::RecordingUrlOpener>();
    Tr tr{AppLocalizations::english()};
};

TEST_F(ProxyRowsTest, MtProxyLinkIsCopiedWithAConfirmationAndOpenedOnlyWhenAllowed) {
    test::await(get<ProxyService>()->fetchMtProxies());
    ProxyRows rows(&serviceLocator(), &tr);

    rows.copyMtProxyUrl(11);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("tg://proxy?server=198.51.100.3&port=443&secret=abc123"));
    ASSERT_EQ(snackBars.size(), 1u);
    EXPECT_EQ(snackBars[0], (ShownSnackBar{QStringLiteral("Data copied"), QStringLiteral("success"), 3}));

    rows.openMtProxyUrl(11);
    rows.openMtProxyUrl(12);  // a scheme the application never opens
    rows.openMtProxyUrl(99);  // no such proxy
    EXPECT_EQ(opener->opened, QStringList{QStringLiteral("tg://proxy?server=198.51.100.3&port=443&secret=abc123")});
}

TEST_F(ProxyRowsTest, LabelsFromRoleValuesAndTheLanguage) {
    ProxyRows rows(&serviceLocator(), &tr);
    EXPECT_EQ(ProxyRows::typeLabel(QStringLiteral("shared"), QStringLiteral("four")), QStringLiteral("IPv4"));
    EXPECT_EQ(ProxyRows::typeLabel(QStringLiteral("dedicated"), QStringLiteral("six")), QStringLiteral("IPv6"));
    EXPECT_EQ(ProxyRows::protocolLabel(QStringLiteral("socks")), QStringLiteral("SOCKS5"));
    EXPECT_EQ(ProxyRows::traffic(1536), QStringLiteral("1.5KB"));
    EXPECT_EQ(rows.remoteBadge(QString()).value(QStringLiteral("text")).toString(), QStringLiteral("0 hours"));
    EXPECT_EQ(rows.todaysTraffic(1), 0.0);

    QSignalSpy language(&rows, &ProxyRows::languageChanged);
    tr.setLocalizations(AppLocalizations::russian());
    EXPECT_EQ(language.size(), 1);
    EXPECT_EQ(rows.remoteBadge(QStringLiteral("not a date")).value(QStringLiteral("text")).toString(),
              QStringLiteral("0 часов"));
    EXPECT_EQ(rows.mtProxyBadge(QString()).value(QStringLiteral("text")).toString(), QStringLiteral("0 дней"));
}

// A real proxy store over the fakes.
class CardOverStoreTest : public StoreTest {
protected:
    void TearDown() override {
        store.reset();
        settle();
        StoreTest::TearDown();
        // The store reached for the engine client.
        SingboxClient::resetForTesting();
    }
    std::unique_ptr<ProxyStore> store;
};

// The card follows the real store: every value it shows comes through the
// store's bindings, and a store that goes leaves the card empty.
TEST_F(CardOverStoreTest, TheCardFollowsTheProxyStore) {
    store = std::make_unique<ProxyStore>(ProxyStore::Services::from(serviceLocator()), AppLocalizations::english());
    CurrentProxyCard card;
    card.setProxyStore(store.get());
    EXPECT_EQ(card.statusText(), QStringLiteral("Purchase a proxy to connect"));
    EXPECT_EQ(card.actionLabel(), QStringLiteral("Buy proxy"));
    EXPECT_TRUE(card.secondAddShown());

    QSignalSpy changed(&card, &CurrentProxyCard::changed);
    test::await(get<SessionService>()->enterGuestMode());
    settle();
    EXPECT_GE(changed.size(), 1);
    EXPECT_TRUE(card.snapshot().isGuest);
    EXPECT_EQ(card.statusText(), QStringLiteral("Add a proxy to connect"));
    EXPECT_EQ(card.actionLabel(), QStringLiteral("Add proxy"));
    EXPECT_FALSE(card.secondAddShown());

    store->disposeControllers();
    store.reset();
    EXPECT_EQ(card.proxyStore(), nullptr);
    EXPECT_FALSE(card.snapshot().isGuest);
    EXPECT_TRUE(card.nothingChosen());
}

}  // namespace
}  // namespace storetest
