/*
 * Tests for ProxyRows, which copies and opens MTProto links and builds labels and badges in the
 * current language, and for ProxyRowsModel, which adds computed roles on top of a source list.
 * They also cover CurrentProxyCard bound to a real ProxyStore. A fake repository supplies two
 * MTProto links and traffic for one proxy, and a recording opener captures every link handed to
 * the system. The model tests check that each dependency change re-announces only the affected
 * roles, across all rows, through dataChanged and never through a model reset.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include "domain/entities/country_model.h"
#include "domain/fakes/fake_repositories.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/home/current_proxy_card.h"
#include "universal_app_tavrinor/app/home/proxy_rows.h"
#include "universal_app_tavrinor/app/home/proxy_rows_model.h"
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
// application must never hand to the system; and today's traffic of the
// bought proxy 1.
class MtProxiesRepository : public DomainFakes::FakeProxyRepository {
public:
    MtProxiesRepository() { failure = nullptr; }
    // Returns proxy 11, whose link uses the messenger's tg scheme, and proxy 12, whose link uses a
    // javascript scheme and has no country.
    QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> fetchMtProxies(QueryMap) override {
        MtProxyModel telegram;
        telegram.id = 11;
        telegram.countryId = QStringLiteral("de");
        telegram.url = QStringLiteral("tg://proxy?server=198.51.100.3&port=443&secret=abc123");
        MtProxyModel script;
        script.id = 12;
        script.url = QStringLiteral("javascript:alert(1)");
        co_return answer(PaginationResponseModel<MtProxyModel>{{telegram, script}, false});
    }
    // Answers 1536 bytes for proxy 1 whatever ids are asked for.
    QCoro::Task<Result<QMap<qint64, qint64>>> fetchTodaysTraffic(QList<qint64>) override {
        co_return answer(QMap<qint64, qint64>{{1, 1536}});
    }
};

class ProxyRowsTest : public StoreTest {
protected:
    // The repository is replaced after the base SetUp has registered its fakes. The recording
    // opener stands as ExternalUrlOpener, so opened links are collected instead of leaving the
    // process.
    void SetUp() override {
        StoreTest::SetUp();
        replace<ProxyRepository>(std::make_shared<MtProxiesRepository>());
        serviceLocator().registerSingleton<ExternalUrlOpener>(opener);
    }

    std::shared_ptr<apptest::RecordingUrlOpener> opener = std::make_shared<apptest::RecordingUrlOpener>();
    // The texts start in English. Tests switch them to Russian to check that results follow the
    // language.
    Tr tr{AppLocalizations::english()};
};

// The MTProto list is fetched first so that ProxyRows can find ids 11 and 12. Copying puts the
// link on the clipboard and shows exactly one success snack bar. Of the three opens, only proxy
// 11's tg link reaches the opener.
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

// The static labels take the raw role strings. The traffic 1536 bytes reads "1.5KB" (1536 / 1024 =
// 1.5). After setLocalizations, the same ProxyRows returns Russian badges without being rebuilt.
TEST_F(ProxyRowsTest, LabelsFromRoleValuesAndTheLanguage) {
    ProxyRows rows(&serviceLocator(), &tr);
    EXPECT_EQ(ProxyRows::typeLabel(QStringLiteral("shared"), QStringLiteral("four")), QStringLiteral("IPv4"));
    EXPECT_EQ(ProxyRows::typeLabel(QStringLiteral("dedicated"), QStringLiteral("six")), QStringLiteral("IPv6"));
    EXPECT_EQ(ProxyRows::protocolLabel(QStringLiteral("socks")), QStringLiteral("SOCKS5"));
    EXPECT_EQ(ProxyRows::traffic(1536), QStringLiteral("1.5KB"));
    EXPECT_EQ(rows.remoteBadge(QString()).text, QStringLiteral("0 hours"));

    tr.setLocalizations(AppLocalizations::russian());
    EXPECT_EQ(rows.remoteBadge(QStringLiteral("not a date")).text, QStringLiteral("0 часов"));
    EXPECT_EQ(rows.mtProxyBadge(QString()).text, QStringLiteral("0 дней"));
}

// ---- the rows' shown values as roles

using Shown = ProxyRowsModel::Shown;

// A country list with "code" and "nameEn" roles. It is parented to the test's local owner, which
// deletes it when the test ends.
ListModel<CountryModel> *newCountries(QObject *parent) {
    return new ListModel<CountryModel>({{"code", [](const CountryModel &c) { return QVariant(c.code); }},
                                        {"nameEn", [](const CountryModel &c) { return QVariant(c.nameEn); }}},
                                       parent);
}

// The change of the shown values a row list told its view last: the rows
// (first, last) and the roles.
struct Told {
    int first = -1;
    int last = -1;
    QList<int> roles;
    friend bool operator==(const Told &, const Told &) = default;
};

// Reads the last dataChanged signal's top-left row, bottom-right row and roles. With no signal at
// all it returns the default Told {-1, -1, {}}, which never equals an expected change.
Told lastChange(const QSignalSpy &spy) {
    if (spy.isEmpty()) return {};
    const QList<QVariant> &args = spy.last();
    return {args[0].toModelIndex().row(), args[1].toModelIndex().row(), args[2].value<QList<int>>()};
}

QList<int> rolesOf(std::initializer_list<Shown> values) {
    QList<int> roles;
    for (Shown value : values) roles << ProxyRowsModel::roleOf(value);
    return roles;
}

// The bought list's rows: each shown value is there from the start and is
// told again, on every row and in place, when what it depends on changes.
TEST_F(ProxyRowsTest, ShownValuesOfBoughtRowsFollowTheCountriesTheLanguageAndTheTraffic) {
    // Two bought rows share the DE country. Row 2 differs in id and IP version, so their type
    // labels read IPv4 and IPv6.
    QObject owner;
    ListModel<ProxyModel> source(ProxyService::remoteProxyRoles());
    ProxyModel shared;
    shared.id = 1;
    shared.ip = QStringLiteral("203.0.113.9");
    shared.countryId = QStringLiteral("DE");
    shared.ipType = IpType::shared;
    ProxyModel six = shared;
    six.id = 2;
    six.ipVersion = IpVersion::six;
    source.append({shared, six});
    ListModel<CountryModel> *countries = newCountries(&owner);

    ProxyRowsModel rows;
    rows.setSourceModel(&source);
    rows.setTexts(&tr);
    rows.setTraffic(get<ProxyService>().get());
    rows.setCountries(QVariant::fromValue<QObject *>(countries));
    const auto shown = [&](int row, Shown value) {
        return rows.data(rows.index(row, 0), ProxyRowsModel::roleOf(value));
    };

    // The computed roles are exposed under their names, such as "badge", while the source's own
    // roles like "ip" pass through unchanged.
    EXPECT_EQ(rows.roleNames().value(ProxyRowsModel::roleOf(Shown::badge)), QByteArray("badge"));
    EXPECT_EQ(rows.data(rows.index(0, 0), rows.roleNames().key("ip")), QStringLiteral("203.0.113.9"));
    EXPECT_EQ(shown(0, Shown::typeLabel), QStringLiteral("IPv4"));
    EXPECT_EQ(shown(1, Shown::typeLabel), QStringLiteral("IPv6"));
    // No end date: a red "0 hours".
    const auto badge = shown(0, Shown::badge).value<ProxyRowRules::TimeBadge>();
    EXPECT_TRUE(badge.shown);
    EXPECT_TRUE(badge.expiring);
    EXPECT_EQ(badge.text, QStringLiteral("0 hours"));

    // Each step is an action, the roles it must re-announce, and one shown value on row 0 read
    // before and after the action.
    struct Step {
        const char *what;
        std::function<void()> act;
        QList<int> roles;
        Shown value;
        QVariant before, after;
    };
    const std::vector<Step> steps{
        {"the countries arrive", [&] { countries->append({CountryModel{.code = "DE", .nameEn = "Germany"}}); },
         rolesOf({Shown::countryName, Shown::countryLabel}), Shown::countryName, QString(), QStringLiteral("Germany")},
        {"the language changes", [&] { tr.setLocalizations(AppLocalizations::russian()); }, rolesOf({Shown::badge}),
         Shown::badge, QStringLiteral("0 hours"), QStringLiteral("0 часов")},
        {"the traffic arrives", [&] { test::await(get<ProxyService>()->fetchTodaysTraffic({1})); },
         rolesOf({Shown::todaysTraffic}), Shown::todaysTraffic, 0.0, 1536.0},
    };
    // Badges are compared by their text, the only part that changes here.
    const auto valueOf = [&](Shown value) {
        const QVariant v = shown(0, value);
        return value == Shown::badge ? QVariant(v.value<ProxyRowRules::TimeBadge>().text) : v;
    };
    // The spies are created per step, so lastChange sees only this step's signals. Each change
    // must span rows 0 to 1 with exactly the step's roles, without any reset.
    for (const Step &step : steps) {
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        EXPECT_EQ(valueOf(step.value), step.before) << step.what;
        step.act();
        EXPECT_EQ(valueOf(step.value), step.after) << step.what;
        EXPECT_EQ(lastChange(changed), (Told{0, 1, step.roles})) << step.what;
        EXPECT_EQ(reset.size(), 0) << step.what;
    }
    // Row 1 also picked up the country name that arrived in the first step.
    EXPECT_EQ(shown(1, Shown::countryLabel), QStringLiteral("Germany"));
}

// An MTProto row made before the directory loaded shows the country's code,
// then its name once the countries arrive; its badge counts days only.
TEST_F(ProxyRowsTest, AnMtProxyRowMadeBeforeTheCountriesShowsTheirNameOnceTheyArrive) {
    QObject owner;
    // The fetch fills the service's MTProto model, which becomes the source. Proxy 11 is row 0
    // with country "de".
    test::await(get<ProxyService>()->fetchMtProxies());
    ListModel<CountryModel> *countries = newCountries(&owner);
    ProxyRowsModel rows;
    rows.setSourceModel(get<ProxyService>()->mtProxyModel());
    rows.setTexts(&tr);
    rows.setCountries(QVariant::fromValue<QObject *>(countries));
    const auto label = [&] { return rows.data(rows.index(0, 0), ProxyRowsModel::roleOf(Shown::countryLabel)); };
    ASSERT_EQ(rows.rowCount(), 2);
    // Before the countries arrive, the label falls back to the code in upper case.
    EXPECT_EQ(label(), QStringLiteral("DE"));
    // Proxy 11 has no end date, so its badge counts "0 days".
    EXPECT_EQ(rows.data(rows.index(0, 0), ProxyRowsModel::roleOf(Shown::badge)).value<ProxyRowRules::TimeBadge>().text,
              QStringLiteral("0 days"));

    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    // The country codes are lowercase like the proxy's "de". The label becomes the name, and both
    // country roles are re-announced across the two rows.
    countries->append(
        {CountryModel{.code = "fr", .nameEn = "France"}, CountryModel{.code = "de", .nameEn = "Germany"}});
    EXPECT_EQ(label(), QStringLiteral("Germany"));
    EXPECT_EQ(lastChange(changed), (Told{0, 1, rolesOf({Shown::countryName, Shown::countryLabel})}));
    // A whole new list of countries without it: the code again.
    countries->setItems({CountryModel{.code = "fr", .nameEn = "France"}});
    EXPECT_EQ(label(), QStringLiteral("DE"));
}

// A real proxy store over the fakes.
class CardOverStoreTest : public StoreTest {
protected:
    // The store is destroyed and pending events are settled while the base fixture's services
    // still exist. Only after that does the base TearDown run and the engine client get reset.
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
    // With no session and no proxies yet, the card asks the user to buy a proxy and also shows the
    // second add button.
    store = std::make_unique<ProxyStore>(ProxyStore::Services::from(serviceLocator()), AppLocalizations::english());
    CurrentProxyCard card;
    card.setProxyStore(store.get());
    EXPECT_EQ(card.statusText(), QStringLiteral("Purchase a proxy to connect"));
    EXPECT_EQ(card.actionLabel(), QStringLiteral("Buy proxy"));
    EXPECT_TRUE(card.secondAddShown());

    QSignalSpy changed(&card, &CurrentProxyCard::changed);
    // Entering guest mode changes the store. settle() lets its bindings reach the card, which must
    // emit `changed` at least once and switch to the guest texts.
    test::await(get<SessionService>()->enterGuestMode());
    settle();
    EXPECT_GE(changed.size(), 1);
    EXPECT_TRUE(card.snapshot().isGuest);
    EXPECT_EQ(card.statusText(), QStringLiteral("Add a proxy to connect"));
    EXPECT_EQ(card.actionLabel(), QStringLiteral("Add proxy"));
    EXPECT_FALSE(card.secondAddShown());

    // Once the store is gone, the card holds no store and reports an empty snapshot: not a guest,
    // with nothing chosen.
    store->disposeControllers();
    store.reset();
    EXPECT_EQ(card.proxyStore(), nullptr);
    EXPECT_FALSE(card.snapshot().isGuest);
    EXPECT_TRUE(card.nothingChosen());
}

}  // namespace
}  // namespace storetest
