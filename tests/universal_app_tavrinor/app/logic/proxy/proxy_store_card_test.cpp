// The home page's current proxy card over the real proxy store: every value
// the card shows follows the store, also those QML never reads from the store
// itself (the chosen proxy, the protocol in use, the latencies), and every
// text on it is worded in the language shown.
#include <QDateTime>

#include "proxy_service_test_stack.h"
#include "proxy_store_fixture.h"
#include "universal_app_tavrinor/app/home/current_proxy_card.h"
#include "universal_app_tavrinor/app/home/current_proxy_rules.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace proxystoretest {
namespace {

using S = StateProxy;
using P = TypeProxyEnum;

class CardOverStoreTest : public ProxyStoreTest {
protected:
    // The card reads the store on the next turn of the event loop.
    static bool cardShows(const std::function<bool()> &condition) { return test::waitUntil(condition, 5000); }

    // The latencies the store has for its current proxy, in the card's order.
    QList<std::optional<qint64>> storeLatencies() const {
        QList<std::optional<qint64>> latencies;
        for (P protocol : store->availableProtocolsForCurrent()) latencies.append(store->latencyMsFor(protocol));
        return latencies;
    }

    ProxyModel remote(qint64 id) {
        for (const ProxyModel &proxy : proxyService()->remoteProxies())
            if (proxy.id == id) return proxy;
        ADD_FAILURE() << "no proxy " << id;
        return {};
    }
};

TEST_F(CardOverStoreTest, AProtocolTapAProxyChangeAndALatencyReportReachTheCard) {
    daemon.fake().configure("urlTestDelays", {{"http-1", 42}, {"socks-1", 77}, {"http-2", 55}, {"socks-2", 66}});
    selectRemote(proxies(2), 1);
    makeStore();
    CurrentProxyCard card;
    card.setProxyStore(store);
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on) << store->connectErrorMessage().toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return !store->isTestingLatency(); }, 20000));
    ASSERT_TRUE(cardShows([&] { return card.snapshot().state == S::on && card.snapshot().latencies.size() == 2; }));
    EXPECT_EQ(card.snapshot().effectiveProtocol, P::http);
    EXPECT_EQ(card.snapshot().latencies, (QList<std::optional<qint64>>{42, 77}));

    // The engine reports a new delay while nothing else changes (the
    // engine is quiet: a switch would make it publish its groups again).
    emit store->vpnCore()->outboundLatenciesChanged({{QStringLiteral("http-1"), 120}});
    EXPECT_TRUE(cardShows([&] { return card.snapshot().latencies.value(0) == std::optional<qint64>(120); }));
    EXPECT_EQ(card.snapshot().latencies.value(1), std::optional<qint64>(77));

    // A tap on SOCKS5: the store and the engine switch, and so does the bar.
    card.selectProtocol(int(P::socks));
    ASSERT_TRUE(test::waitUntil([&] { return store->effectiveProtocol() == P::socks; }));
    EXPECT_TRUE(cardShows([&] { return card.snapshot().effectiveProtocol == P::socks; }));
    EXPECT_TRUE(cardShows([&] { return card.snapshot().currentProxy.typeProtocol == P::socks; }));

    // Another proxy: its summary, its protocol and its delays as the store has them.
    test::await(store->selectCurrentProxy(remote(2)));
    EXPECT_TRUE(cardShows([&] { return card.snapshot().currentProxy.id == 2; }));
    EXPECT_EQ(card.currentProxyRow().proxyId, 2);
    EXPECT_EQ(card.currentProxyRow().ip, remote(2).ip);
    EXPECT_EQ(card.snapshot().effectiveProtocol, store->effectiveProtocol());
    EXPECT_TRUE(cardShows([&] { return card.snapshot().latencies == storeLatencies(); }));
}

// A language switch with the card shown leaves no line of it in the language
// before: the title, the hint or the error under it, the labels.
TEST_F(CardOverStoreTest, ALanguageSwitchRewordsEveryTextOfTheCard) {
    selectRemote(proxies(1), 1);
    makeStore();
    CurrentProxyCard card;
    card.setTexts(AppLocalizations::english());
    card.setProxyStore(store);
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on) << store->connectErrorMessage().toStdString();
    ASSERT_TRUE(cardShows([&] { return card.snapshot().state == S::on; }));

    struct Texts {
        QString title, line, action, add, tooltip, timeLeft;
    };
    const auto shown = [&card] {
        return Texts{card.statusTitle(),   card.statusText(),         card.actionLabel(),
                     card.addProxyLabel(), card.testLatencyTooltip(), card.timeLeft()};
    };
    const auto expectIn = [&](const AppLocalizations &l, const QString &line) {
        const Texts t = shown();
        EXPECT_EQ(t.title, CurrentProxyRules::statusTitle(card.stateProxy(), l));
        EXPECT_EQ(t.line, line);
        EXPECT_EQ(t.action, CurrentProxyRules::actionLabel(card.layout().action, l));
        EXPECT_EQ(t.add, CurrentProxyRules::actionLabel(CurrentProxyRules::CardAction::addProxy, l));
        EXPECT_EQ(t.tooltip, l.cardTestLatency());
    };
    const AppLocalizations &en = AppLocalizations::english();
    const AppLocalizations &ru = AppLocalizations::russian();
    expectIn(en, en.proxyStatusConnectionSpeed());
    const Texts english = shown();
    card.setTexts(ru);
    expectIn(ru, ru.proxyStatusConnectionSpeed());
    EXPECT_NE(shown().timeLeft, english.timeLeft);

    // The engine fails: the error under the title, then in the other language.
    emit store->vpnCore()->statusChanged(ConnectionStatus::error);
    ASSERT_EQ(store->stateProxy(), S::off);
    ASSERT_TRUE(cardShows([&] { return card.snapshot().state == S::off; }));
    expectIn(ru, ru.proxyConnectionFailed());
    EXPECT_TRUE(card.statusIsError());
    card.setTexts(en);
    expectIn(en, en.proxyConnectionFailed());

    // Words the engine gave are shown as they are, in either language.
    daemon.fake().configure("fail", {{"StartService", {{"code", 9}, {"message", "tun refused"}}}});
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::off);
    const QString engineWords = QStringLiteral("PlatformError(CONNECT_FAILED, tun refused)");
    EXPECT_TRUE(cardShows([&] { return card.statusText() == engineWords; })) << card.statusText().toStdString();
    card.setTexts(ru);
    EXPECT_EQ(card.statusText(), engineWords);
    EXPECT_EQ(card.statusTitle(), CurrentProxyRules::statusTitle(S::off, ru));
}

// An "Extend" of the chosen proxy: the list and the card under the connect
// button show the renewed record alike (its end, its automatic renewal), and
// the protocol chosen on this computer stays.
TEST_F(CardOverStoreTest, ARenewalOfTheChosenProxyReachesTheCardsTimeLeft) {
    const auto renewal = std::make_shared<proxytest::RecordingRenewalHook>();
    serviceLocator().unregister<ProxyRenewalHook>();
    serviceLocator().registerSingleton<ProxyRenewalHook>(renewal);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto endIn = [&](int days) { return now.addDays(days).addSecs(5 * 3600 + 60).toString(Qt::ISODate); };
    json list = proxies(2);
    list[0]["date_end"] = endIn(3).toStdString();
    selectRemote(list, 1);
    makeStore();
    test::await(store->selectProtocol(P::socks));
    CurrentProxyCard card;
    card.setTexts(AppLocalizations::english());
    card.setProxyStore(store);
    ASSERT_TRUE(cardShows([&] { return card.timeLeft() == QStringLiteral("3 days 5 hours"); }))
        << card.timeLeft().toStdString();

    json renewed = list[0];
    renewed["date_end"] = endIn(33).toStdString();
    renewed["auto_renewal"] = 30;
    backend.route("GET", api(QStringLiteral("/proxies")), fake::FakeRoute::json(200, json::array({renewed})),
                  fake::RouteCondition{{{"ids", "1"}}, {}});
    store->renewProxyById(1, 30);
    ASSERT_TRUE(test::waitUntil([&] { return renewal->calls.size() == 1; }));
    EXPECT_TRUE(cardShows([&] { return card.timeLeft() == QStringLiteral("33 days 5 hours"); }))
        << card.timeLeft().toStdString();
    EXPECT_EQ(store->currentProxy().dateEnd, endIn(33));
    EXPECT_EQ(store->currentProxy().autoRenewal, 30);
    EXPECT_EQ(store->currentProxy().typeProtocol, P::socks);
    EXPECT_EQ(remote(1).dateEnd, endIn(33));
}

}  // namespace
}  // namespace proxystoretest
