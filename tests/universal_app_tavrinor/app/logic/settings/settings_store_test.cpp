/*
 * Tests SettingsStore, the screen-side layer that combines SettingsService, SessionService,
 * navigation, the URL opener and a billing hook. It covers which settings blocks are listed for a
 * signed-in user or a guest, with or without the developer flag; where selecting a block
 * navigates; and the account actions of password change, deletion and sign-out. It also covers the
 * add, delete, paging and search flows for access IPs and tags, and the proxy and speed checks.
 * The fixture replaces the settings repository with the scripted one, records URL opens, routes
 * through a RecordingRouter over kPages starting at /home, and builds the store from services
 * whose developer flag and billing hook the tests control. Timing checks use test::earliestEnd as
 * a lower bound for a scaled delay, and snack bars shown are collected in snackBars.
 */
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QUrl>
#include <stdexcept>

#include "recording_billing_hook.h"
#include "recording_router.h"
#include "scripted_settings_repository.h"
#include "shared/build_config.h"
#include "shared/spawn.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/platform/external_url_opener.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "tests/support/timer_bounds.h"
#include "universal_app_tavrinor/support/recording_url_opener.h"

namespace storetest {
namespace {

using settingstest::accessIpsNumbered;
using settingstest::idsOf;
using settingstest::ScriptedSettingsRepository;

// Routes the recording router is built with; every location the tests expect is one of these.
const QStringList kPages{"/splash",      "/login",
                         "/home",        "/faq",
                         "/accept_ip",   "/account",
                         "/operations",  "/partner_program",
                         "/check_proxy", "/check_proxy/result_check_proxy",
                         "/check_speed", "/check_speed/result_check_speed"};

class SettingsStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        NetworkRequestHandler::resetForTesting();
        // replace hands back the scripted repository so each test can seed it and read its call
        // log.
        repository = replace<SettingsRepository>(std::make_shared<ScriptedSettingsRepository>());
        serviceLocator().registerSingleton<ExternalUrlOpener>(opener);
        router = std::make_unique<apptest::RecordingRouter>(navigation(), kPages);
        // Starting on /home gives a page below any push, so tests can compare router depth before
        // and after.
        navigation().go(QStringLiteral("/home"));
    }
    void TearDown() override {
        // The store is destroyed first, while the services and navigation it uses are still in
        // place.
        store.reset();
        StoreTest::TearDown();
    }

    // The developer lambda reads the QProperty on each call, so assigning developer later changes
    // what the store sees without rebuilding it.
    SettingsStore::Services services() {
        SettingsStore::Services services = SettingsStore::Services::from(serviceLocator());
        services.isDeveloperEnabled = [this] { return developer.value(); };
        services.billingHook = billing;
        return services;
    }
    SettingsStore &makeStore() {
        // Replaces any store made earlier in the same test.
        store = std::make_unique<SettingsStore>(services());
        return *store;
    }
    std::shared_ptr<SettingsService> settings() { return get<SettingsService>(); }
    std::shared_ptr<SessionService> session() { return get<SessionService>(); }
    void signIn() { test::await(session()->setAuthenticated()); }
    void enterAsGuest() { test::await(session()->enterGuestMode()); }
    static const AppLocalizations &english() { return AppLocalizations::english(); }
    // A reference dynamic_cast throws std::bad_cast if the registered auth repository is not the
    // fake.
    QStringList authCalls() { return dynamic_cast<DomainFakes::FakeAuthRepository &>(*get<AuthRepository>()).calls; }

    QProperty<bool> developer{false};
    QStringList events;
    // The hook appends to the same events list the tests write to, so hook calls and test-observed
    // steps are logged in one order.
    std::shared_ptr<apptest::RecordingBillingHook> billing = std::make_shared<apptest::RecordingBillingHook>(events);
    std::shared_ptr<apptest::RecordingUrlOpener> opener = std::make_shared<apptest::RecordingUrlOpener>();
    std::shared_ptr<ScriptedSettingsRepository> repository;
    std::unique_ptr<apptest::RecordingRouter> router;
    std::unique_ptr<SettingsStore> store;
};

// ---- blocks

struct BlocksCase {
    // name labels the SCOPED_TRACE; guest and developer set the session and flag; blocks is the
    // exact expected list in order.
    const char *name;
    bool guest;
    bool developer;
    QList<SettingsBloks> blocks;
};

using B = SettingsBloks;
// Applied in sequence on one store: the first row changes nothing after signIn, and each later row
// changes the session, the flag or both. The developer flag adds logs before morePossibilities or
// before login, and a guest sees only faq, language, login and morePossibilities.
const BlocksCase blocksCases[] = {
    {"SignedIn",
     false,
     false,
     {B::partnerProgram, B::typeProxy, B::settingsNotifications, B::acceptIp, B::tags, B::faq, B::feedback, B::language,
      B::morePossibilities}},
    {"SignedInDeveloper",
     false,
     true,
     {B::partnerProgram, B::typeProxy, B::settingsNotifications, B::acceptIp, B::tags, B::faq, B::feedback, B::language,
      B::logs, B::morePossibilities}},
    {"Guest", true, false, {B::faq, B::language, B::login, B::morePossibilities}},
    {"GuestDeveloper", true, true, {B::faq, B::language, B::logs, B::login, B::morePossibilities}},
};

TEST_F(SettingsStoreTest, TheListFollowsTheSessionAndTheDeveloperFlagAndNotifies) {
    signIn();
    SettingsStore &s = makeStore();
    QSignalSpy changed(&s, &SettingsStore::visibleVerticalBlocksChanged);
    for (const BlocksCase &c : blocksCases) {
        SCOPED_TRACE(c.name);
        const int before = int(changed.count());
        // Computed before the change is applied, so a notification is required only when the
        // session or the flag actually differs from the previous row.
        const bool sessionChanges = s.isGuest() != c.guest;
        const bool developerChanges = developer.value() != c.developer;
        if (c.guest) {
            enterAsGuest();
        } else {
            signIn();
        }
        developer = c.developer;
        EXPECT_EQ(s.visibleVerticalBlocks(), c.blocks);
        EXPECT_EQ(s.isGuest(), c.guest);
        if (sessionChanges || developerChanges) {
            EXPECT_GT(changed.count(), before);
        }
    }
}

// Only the third argument differs between the two calls, and the partner program is listed only
// when it is true.
TEST(SettingsStoreBlocks, WithoutBillingThePartnerProgramIsLeftOut) {
    EXPECT_FALSE(SettingsStore::visibleBlocksFor(false, false, false).contains(SettingsBloks::partnerProgram));
    EXPECT_TRUE(SettingsStore::visibleBlocksFor(false, false, true).contains(SettingsBloks::partnerProgram));
}

// The defaults chosen are partnerProgram for a signed-in user and faq for a guest, the first entry
// of each session's list in blocksCases; clearing the personal selection gives index -1.
TEST_F(SettingsStoreTest, DefaultBlocksForASignedInUserAndAGuest) {
    signIn();
    SettingsStore &s = makeStore();
    EXPECT_EQ(s.selectedBlock(), SettingsBloks::typeProxy);
    EXPECT_EQ(s.selectedPersonalBlock(), PersonalDesktopSettings::account);
    s.selectDefaultSettingsBlock();
    EXPECT_EQ(s.selectedBlock(), SettingsBloks::partnerProgram);
    s.selectDefaultPersonalBlock();
    EXPECT_EQ(s.selectedPersonalBlock(), PersonalDesktopSettings::operations);
    s.clearSelectedPersonalBlock();
    EXPECT_EQ(s.selectedPersonalBlockIndex(), -1);

    enterAsGuest();
    s.selectDefaultSettingsBlock();
    EXPECT_EQ(s.selectedBlock(), SettingsBloks::faq);
}

// Login replaces the current page instead of pushing, so the depth is unchanged.
TEST_F(SettingsStoreTest, LoginReplacesThePageWithTheSignIn) {
    enterAsGuest();
    SettingsStore &s = makeStore();
    navigation().push(QStringLiteral("/faq"));
    const std::size_t depth = router->depth();
    s.openSelectedBlocks(SettingsBloks::login);
    EXPECT_EQ(router->location(), "/login");
    EXPECT_EQ(router->depth(), depth);
    EXPECT_EQ(s.selectedBlock(), SettingsBloks::login);
}

TEST_F(SettingsStoreTest, MorePossibilitiesOpensTheWebSiteAndLeavesThePage) {
    // The web site opens through the opener with no navigation, and the block is still marked
    // selected.
    SettingsStore &s = makeStore();
    const std::size_t depth = router->depth();
    s.openSelectedBlocks(SettingsBloks::morePossibilities);
    EXPECT_EQ(opener->opened, QStringList{QUrl(BuildConfig::publicSiteUrl()).toString()});
    EXPECT_EQ(router->location(), "/home");
    EXPECT_EQ(router->depth(), depth);
    EXPECT_EQ(s.selectedBlock(), SettingsBloks::morePossibilities);
    settle();
    EXPECT_TRUE(snackBars.empty());
}

// The web site the system cannot open (no browser, or the browser refused)
// is reported as the payment page reports it, not only in the log.
TEST_F(SettingsStoreTest, AWebSiteThatCannotBeOpenedIsReportedForThreeSeconds) {
    // Both the refused and the throwing opener give the same three-second error snack bar; each
    // round clears the navigation's queue and the recorded list so it starts empty.
    SettingsStore &s = makeStore();
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "refused");
        opener->answer = false;
        opener->throws = throws;
        navigation().snackBars()->clear();
        snackBars.clear();
        s.openSelectedBlocks(SettingsBloks::morePossibilities);
        settle();
        EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"Failed to open link", "error", 3}}));
        EXPECT_EQ(s.selectedBlock(), SettingsBloks::morePossibilities);
    }
}

// Only resultCheckProxy carries the withState extra; the others are pushed with an empty map, and
// none opens a URL.
TEST_F(SettingsStoreTest, BlocksPushTheirPagesAndOnlyTheProxyCheckResultsGetTheState) {
    SettingsStore &s = makeStore();
    const struct {
        SettingsBloks block;
        const char *location;
        QVariantMap extra;
    } cases[] = {
        {SettingsBloks::resultCheckProxy, "/check_proxy/result_check_proxy", {{"withState", true}}},
        {SettingsBloks::resultCheckSpeed, "/check_speed/result_check_speed", {}},
        {SettingsBloks::acceptIp, "/accept_ip", {}},
        {SettingsBloks::checkProxy, "/check_proxy", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location);
        s.openSelectedBlocks(c.block);
        EXPECT_EQ(router->location(), c.location);
        EXPECT_EQ(router->topExtra(), QVariant(c.extra));
        EXPECT_EQ(s.selectedBlock(), c.block);
    }
    EXPECT_TRUE(opener->opened.isEmpty());
}

// Account and operations push their pages; logout only changes the selection.
TEST_F(SettingsStoreTest, PersonalEntriesOpenOnlyTheirPages) {
    SettingsStore &s = makeStore();
    s.openSelectedPersonalBlocks(PersonalDesktopSettings::account);
    EXPECT_EQ(router->location(), "/account");
    s.openSelectedPersonalBlocks(PersonalDesktopSettings::operations);
    EXPECT_EQ(router->location(), "/operations");
    const std::size_t depth = router->depth();
    s.openSelectedPersonalBlocks(PersonalDesktopSettings::logout);
    EXPECT_EQ(router->depth(), depth);
    EXPECT_EQ(s.selectedPersonalBlock(), PersonalDesktopSettings::logout);
}

// ---- account

TEST_F(SettingsStoreTest, MirrorsTheServiceAndShowsPushOnlyWhereTheSystemAllowsIt) {
    // A failed protocol write shows in the store as the service's rollback to socks, with no snack
    // bar from the store.
    repository->pushFlag = true;
    repository->protocol = QStringLiteral("SOCKS5");
    SettingsStore &s = makeStore();
    EXPECT_EQ(s.version(), QCoreApplication::applicationVersion());
    test::await(settings()->init());
    EXPECT_EQ(s.user(), repository->user);
    EXPECT_EQ(s.typeProxy(), TypeProxyEnum::socks);
    EXPECT_TRUE(s.systemNotificationsEnabled()) << "the desktop gives no answer";
    EXPECT_TRUE(s.flagPushNotification());
    test::await(s.changeFlagPushNotification(false));
    EXPECT_FALSE(s.flagPushNotification());

    repository->failWrites = true;
    test::await(s.changeProtocol(TypeProxyEnum::vless));
    EXPECT_EQ(s.typeProxy(), TypeProxyEnum::socks) << "the service put the old value back";
    EXPECT_TRUE(snackBars.empty());
}

// Both the accepted and the refused answer arrive no earlier than the two-second pause; closing
// the snack bars between the rounds keeps the second message from queueing behind the first.
TEST_F(SettingsStoreTest, APasswordChangeIsAnsweredTwoSecondsAfterTheBackend) {
    SettingsStore &s = makeStore();
    QElapsedTimer clock;
    clock.start();
    test::await(s.updatePassword(QStringLiteral("n3w-secret"), english()));
    const qint64 pause = test::earliestEnd(TimeScale::ms(2000));
    EXPECT_GE(clock.elapsed(), pause);
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"Password updated!", "success", 3}}));

    navigation().snackBars()->close();
    snackBars.clear();
    repository->passwordAnswer = settingstest::rejected();
    clock.restart();
    test::await(s.updatePassword(QStringLiteral("n3w-secret"), english()));
    EXPECT_GE(clock.elapsed(), pause);
    ASSERT_EQ(snackBars.size(), 1u) << "a refused change is not silent";
    EXPECT_EQ(snackBars[0].type, "error");
}

// holdDelete keeps the first deletion pending, so the second call returns without a request. A
// refused deletion lowers both flags and shows one error.
TEST_F(SettingsStoreTest, ASecondDeletionWhileOneRunsIsIgnored) {
    SettingsStore &s = makeStore();
    repository->holdDelete = true;
    auto first = s.deleteAccount();
    EXPECT_TRUE(s.isDeletingAccount());
    test::await(s.deleteAccount());
    repository->deleteGate.open();
    test::await(std::move(first));
    EXPECT_EQ(repository->calls.count("deleteAccount"), 1);
    EXPECT_FALSE(s.isDeletingAccount());
    EXPECT_TRUE(s.isAccountDeletionEmailSent());

    repository->holdDelete = false;
    repository->deleteAnswer = settingstest::rejected();
    test::await(s.deleteAccount());
    EXPECT_FALSE(s.isDeletingAccount());
    EXPECT_FALSE(s.isAccountDeletionEmailSent());
    ASSERT_EQ(snackBars.size(), 1u);
    EXPECT_EQ(snackBars[0].type, "error");
}

// The mail program is asked for with "mailto:" even though opening throws; the sign-out still
// clears the email flag, the user and the billing services, and ends on /login.
TEST_F(SettingsStoreTest, TheMailProgramOpensAndTheUserIsSignedOutEvenWhenOpeningThrows) {
    signIn();
    SettingsStore &s = makeStore();
    test::await(settings()->init());
    test::await(s.deleteAccount());
    ASSERT_TRUE(s.isAccountDeletionEmailSent());
    opener->throws = true;
    test::await(s.openEmailAfterAccountDeletion());
    EXPECT_EQ(opener->opened, QStringList{"mailto:"});
    EXPECT_FALSE(s.isAccountDeletionEmailSent());
    EXPECT_EQ(router->location(), "/login");
    EXPECT_EQ(settings()->user(), UserModel{});
    EXPECT_EQ(events, QStringList{"resetServices"});
}

// A guest is not signed out on the backend: no requestLogout, no billing reset, and the session
// stays guest.
TEST_F(SettingsStoreTest, AGuestSignOutOnlyGoesToTheSignIn) {
    enterAsGuest();
    SettingsStore &s = makeStore();
    test::await(s.logOutRequest());
    EXPECT_EQ(router->location(), "/login");
    EXPECT_TRUE(session()->isGuest());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(authCalls().contains("requestLogout"));
}

// The sign-in screen replacing the main shell drops the store in the middle
// of the sign-out; what follows must not touch it.
TEST_F(SettingsStoreTest, TheSignOutRunsInOrderAndOutlivesTheStoreDroppedByTheNavigation) {
    // The events log the order: the session goes unauthorized first; at navigation the user is
    // already empty and isInitOrder is true ("cleared"); resetServices on the billing hook comes
    // last. The location handler destroys the store mid-sign-out, and the awaited sign-out must
    // still finish.
    signIn();
    SettingsStore &s = makeStore();
    test::await(settings()->init());
    QObject::connect(session().get(), &SessionService::sessionStateChanged,
                     [this] { events.append(QStringLiteral("session %1").arg(enumName(session()->sessionState()))); });
    QObject::connect(&router->router(), &Router::locationChanged, [this](const QString &location) {
        const bool ordersCleared = get<OrdersService>()->isInitOrder();
        events.append(QStringLiteral("go %1, user %2, orders %3")
                          .arg(location, settings()->user().email, ordersCleared ? "cleared" : "kept"));
        store.reset();
    });
    auto signingOut = s.logOutRequest();
    test::await(std::move(signingOut));
    EXPECT_EQ(store, nullptr);
    EXPECT_EQ(events, (QStringList{"session unauthorized", "go /login, user , orders cleared", "resetServices"}));
    EXPECT_TRUE(session()->sessionState() == SessionState::unauthorized);
    EXPECT_EQ(authCalls().count("requestLogout"), 1);
}

// The snack bars live in the window's root, beside the router: a sign-out
// takes the one showing and the waiting ones with it, and a password change
// answered after it (the store dropped by the navigation) shows nothing.
TEST_F(SettingsStoreTest, TheSignOutTakesTheSessionsSnackBarsWithIt) {
    // Run for a signed-in user and for a guest: a password change is started, one snack bar is
    // showing and one waits, and the store is destroyed on navigation. After sign-out both snack
    // bars are gone, and the later password answer adds none, so only "showing" is recorded.
    for (const bool guest : {false, true}) {
        SCOPED_TRACE(guest ? "guest" : "signed in");
        if (guest) {
            enterAsGuest();
        } else {
            signIn();
        }
        navigation().go(QStringLiteral("/account"));
        SettingsStore &s = makeStore();
        auto answering = s.updatePassword(QStringLiteral("n3w-Secret9"), english());
        navigation().showSnackBar(QStringLiteral("showing"), SnackBarType::success, 3);
        navigation().showSnackBar(QStringLiteral("waiting"), SnackBarType::normal, 3);
        ASSERT_TRUE(navigation().snackBars()->isVisible());
        ASSERT_EQ(navigation().snackBars()->waiting(), 1);
        const QMetaObject::Connection dropping =
            QObject::connect(&router->router(), &Router::locationChanged, [this] { store.reset(); });
        test::await(s.logOutRequest());
        QObject::disconnect(dropping);
        EXPECT_EQ(router->location(), "/login");
        EXPECT_FALSE(navigation().snackBars()->isVisible());
        EXPECT_EQ(navigation().snackBars()->waiting(), 0);

        test::await(std::move(answering));
        EXPECT_FALSE(navigation().snackBars()->isVisible()) << navigation().snackBars()->text().toStdString();
        EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"showing", "success", 3}}));
        snackBars.clear();
    }
}

// ---- access IPs and tags

TEST_F(SettingsStoreTest, AddingIsBusyForASecondBeforeTheRequestThenConfirmsAndEmptiesTheField) {
    // onWrite stamps when the request reaches the repository, proving the one-second busy pause
    // comes before it. On success the field is emptied and the snack bar names the entry in the
    // given localization.
    SettingsStore &s = makeStore();
    QElapsedTimer clock;
    qint64 requestedAfter = -1;
    repository->onWrite = [&](const QString &) { requestedAfter = clock.elapsed(); };
    s.ipController()->setText(QStringLiteral("10.0.0.9"));
    clock.start();
    auto adding = s.createAccessIP(QStringLiteral("10.0.0.9"), english());
    EXPECT_TRUE(s.isLoadingAddIP());
    test::await(std::move(adding));
    EXPECT_GE(requestedAfter, test::earliestEnd(TimeScale::ms(1000)));
    EXPECT_FALSE(s.isLoadingAddIP());
    EXPECT_EQ(s.ipController()->text(), QString());
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"10.0.0.9 successfully added", "success", 3}}));

    navigation().snackBars()->close();
    snackBars.clear();
    s.tagController()->setText(QStringLiteral("home"));
    test::await(s.createTeg(QStringLiteral("home"), TagsColor::blue, AppLocalizations::russian()));
    EXPECT_EQ(s.tagController()->text(), QString());
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"home успешно добавлен", "success", 3}}));
}

// The start* calls run in the background; the second press of each comes while the first is busy
// and sends nothing.
TEST_F(SettingsStoreTest, ASecondAddDuringTheFirstIsIgnored) {
    SettingsStore &s = makeStore();
    // Two quick presses of each "Add": one request each.
    s.startCreateAccessIP(QStringLiteral("10.0.0.9"));
    s.startCreateAccessIP(QStringLiteral("10.0.0.9"));
    s.startCreateTeg(QStringLiteral("home"), int(TagsColor::red));
    s.startCreateTeg(QStringLiteral("home"), int(TagsColor::red));
    ASSERT_TRUE(test::waitUntil([&] { return !s.isLoadingAddIP() && !s.isLoadingAddTag(); }));
    EXPECT_EQ(repository->calls.filter("createAccessIp").size(), 1);
    EXPECT_EQ(repository->calls.filter("createTags").size(), 1);

    test::await(s.createAccessIP(QStringLiteral("10.0.0.10"), english()));  // and the next press counts again
    EXPECT_EQ(repository->calls.filter("createAccessIp").size(), 2);
}

// On failure the typed text stays for a retry, and the busy flag still drops.
TEST_F(SettingsStoreTest, AFailedAddKeepsTheTextAndEndsTheBusyState) {
    SettingsStore &s = makeStore();
    repository->failWrites = true;
    s.ipController()->setText(QStringLiteral("10.0.0.9"));
    test::await(s.createAccessIP(QStringLiteral("10.0.0.9"), english()));
    EXPECT_EQ(s.ipController()->text(), "10.0.0.9");
    EXPECT_FALSE(s.isLoadingAddIP());
    ASSERT_EQ(snackBars.size(), 1u);
    EXPECT_EQ(snackBars[0].type, "error");
}

// Three entries and no tags are each under a page, so both "more" flags are false and the load
// calls send nothing.
TEST_F(SettingsStoreTest, PagingStopsWhenNothingMoreIsThere) {
    repository->accessIps.items = accessIpsNumbered(1, 3);
    SettingsStore &s = makeStore();
    test::await(settings()->init());
    ASSERT_FALSE(s.isMoreAccessip());
    const qsizetype before = repository->calls.size();
    test::await(s.loadAccessips());
    test::await(s.loadTags());
    EXPECT_EQ(repository->calls.size(), before);
}

// 100 tags fill a page; the store asks for offset 100, gets nothing, keeps 100 rows and ends
// paging with the loading flag down.
TEST_F(SettingsStoreTest, FetchTagsAtTheEndAsksTheNextPageAndEndsPaging) {
    for (int i = 1; i <= 100; ++i) repository->tags.items.append(TagsModel{.id = i, .value = QString::number(i)});
    SettingsStore &s = makeStore();
    test::await(settings()->fetchTags());
    ASSERT_TRUE(s.isMoreTags()) << "a full page";
    test::await(s.fetchTags());
    EXPECT_EQ(repository->calls.last(), R"(fetchTags {"limit":100,"offset":100})");
    EXPECT_FALSE(s.isMoreTags());
    EXPECT_FALSE(s.isLoadingTags());
    EXPECT_EQ(s.tagsList().size(), 100);
}

// An empty search sends no request and copies the list as it is; deleting id 2 afterwards changes
// the list but not the copy. A non-empty search sends only the query and leaves the list alone.
TEST_F(SettingsStoreTest, AnEmptySearchIsACopyThatLaterChangesLeaveAlone) {
    repository->accessIps.items = accessIpsNumbered(1, 3);
    SettingsStore &s = makeStore();
    test::await(settings()->init());
    const qsizetype before = repository->calls.size();
    test::await(s.setSearchAccessip(QString()));
    EXPECT_EQ(repository->calls.size(), before) << "no request";
    EXPECT_EQ(idsOf(s.searchAccessips().items()), (QList<qint64>{1, 2, 3}));
    test::await(s.deleteAccessIP(2));
    EXPECT_EQ(idsOf(s.accessIpList().items()), (QList<qint64>{1, 3}));
    EXPECT_EQ(idsOf(s.searchAccessips().items()), (QList<qint64>{1, 2, 3}));

    test::await(s.setSearchAccessip(QStringLiteral("10.0.0.3")));
    EXPECT_EQ(repository->calls.last(), R"(fetchAccessIp {"query":"10.0.0.3"})");
    EXPECT_EQ(idsOf(s.searchAccessips().items()), (QList<qint64>{3}));
    EXPECT_EQ(idsOf(s.accessIpList().items()), (QList<qint64>{1, 3})) << "the list is not touched";
}

// Only the latest search lands: the answer to an older text that arrives
// after a newer search (the emptied field's copy of the list included) is
// dropped.
TEST_F(SettingsStoreTest, AnOlderSearchAnswerIsDroppedAfterANewerTextOrAnEmptiedField) {
    repository->accessIps.items = accessIpsNumbered(1, 3);
    repository->tags.items = {TagsModel{.id = 1, .value = "alpha"}, TagsModel{.id = 2, .value = "beta"}};
    SettingsStore &s = makeStore();
    test::await(settings()->init());
    test::await(s.loadTags());
    const auto tagIds = [&s] {
        QList<qint64> ids;
        for (const TagsModel &tag : s.searchTags().items()) ids.append(tag.id);
        return ids;
    };
    const struct {
        const char *name;
        QString newer;
        QList<qint64> accessIps;
        QList<qint64> tags;
    } cases[] = {
        {"a newer text", QStringLiteral("3"), {3}, {}},
        {"an emptied field", QString(), {1, 2, 3}, {1, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repository->holdPages = true;
        spawn(s.setSearchAccessip(QStringLiteral("10.0.0.1")));
        spawn(s.setSearchTags(QStringLiteral("alpha")));
        settle();
        repository->holdPages = false;
        test::await(s.setSearchAccessip(c.newer));
        test::await(s.setSearchTags(c.newer));
        EXPECT_EQ(idsOf(s.searchAccessips().items()), c.accessIps);
        EXPECT_EQ(tagIds(), c.tags);
        repository->pageGate.open();
        settle();
        EXPECT_EQ(idsOf(s.searchAccessips().items()), c.accessIps) << "the older answer came and was dropped";
        EXPECT_EQ(tagIds(), c.tags);
    }
}

// The clock starts at the write, so the delete completes at least a second after its request.
TEST_F(SettingsStoreTest, DeletingATagCompletesASecondAfterItsRequest) {
    SettingsStore &s = makeStore();
    QElapsedTimer clock;
    repository->onWrite = [&](const QString &) { clock.start(); };
    test::await(s.deleteTeg(5));
    ASSERT_TRUE(clock.isValid());
    EXPECT_GE(clock.elapsed(), test::earliestEnd(TimeScale::ms(1000)));
    EXPECT_EQ(repository->calls.last(), "deleteTags 5");
}

// A second tap on a chip's close icon while its delete runs sends no second
// DELETE (whose refusal would report an error for an entry that is gone);
// another chip is not held back, and once a delete has ended (here refused)
// the chip can be tapped again.
TEST_F(SettingsStoreTest, ASecondTapOnAChipWhileItsDeleteRunsIsIgnored) {
    // Repeat taps on entry 2 and tag 5 send one request each while held, but entry 3 is not
    // blocked. After the gate opens, 1 and tag 6 remain, with three deletes and no snack bars.
    // Once a refused delete has ended, the same entry can be tapped again and sends again.
    repository->accessIps.items = accessIpsNumbered(1, 3);
    repository->tags.items = {TagsModel{.id = 5, .value = "home"}, TagsModel{.id = 6, .value = "work"}};
    SettingsStore &s = makeStore();
    test::await(settings()->init());
    repository->holdEntryDeletes = true;
    s.startDeleteAccessIP(2);
    s.startDeleteAccessIP(2);
    s.startDeleteTeg(5);
    s.startDeleteTeg(5);
    settle();
    s.startDeleteAccessIP(3);
    s.startDeleteAccessIP(2);
    settle();
    EXPECT_EQ(repository->calls.filter("deleteAccessIp"), (QStringList{"deleteAccessIp 2", "deleteAccessIp 3"}));
    EXPECT_EQ(repository->calls.filter("deleteTags"), QStringList{"deleteTags 5"});

    repository->holdEntryDeletes = false;
    repository->entryDeleteGate.open();
    ASSERT_TRUE(test::letSpawnedWorkEnd());
    EXPECT_EQ(idsOf(s.accessIpList().items()), QList<qint64>{1});
    ASSERT_EQ(s.tagsList().size(), 1);
    EXPECT_EQ(s.tagsList().items().first().id, 6);
    EXPECT_EQ(repository->calls.filter("delete").size(), 3);
    EXPECT_TRUE(snackBars.empty());

    repository->failWrites = true;
    test::await(s.deleteAccessIP(1));
    test::await(s.deleteAccessIP(1));
    EXPECT_EQ(repository->calls.filter("deleteAccessIp 1").size(), 2);
    EXPECT_EQ(idsOf(s.accessIpList().items()), QList<qint64>{1});
}

// ---- proxy check and speed test

ProxyCheckResultModel checked(const char *host) { return ProxyCheckResultModel{.host = host, .port = 8080}; }

// A speed result for the proxy with this id, with fixed ping, download and upload values.
CheckResultSpeedModel measured(qint64 id) {
    return CheckResultSpeedModel{.proxy = ProxyModel{.id = id}, .ping = 20, .download = 5.5, .upload = 1.25};
}

QStringList hostsOf(const ListModel<ProxyCheckResultModel> &list) {
    QStringList hosts;
    for (const auto &r : list.items()) hosts.append(r.host);
    return hosts;
}

// Each check replaces the previous results; a refused check leaves none and drops the loading
// flag, and an empty input also clears.
TEST_F(SettingsStoreTest, EachCheckReplacesTheResultsAndAFailureLeavesNone) {
    SettingsStore &s = makeStore();
    const QList<CheckProxyModel> typed{CheckProxyModel{}, CheckProxyModel{}};
    repository->checkProxyAnswer = QList<ProxyCheckResultModel>{checked("a"), checked("b")};
    test::await(s.checkProxy(typed));
    EXPECT_EQ(hostsOf(s.checkResultProxyList()), (QStringList{"a", "b"}));
    repository->checkProxyAnswer = QList<ProxyCheckResultModel>{checked("c")};
    test::await(s.checkProxy(typed));
    EXPECT_EQ(hostsOf(s.checkResultProxyList()), QStringList{"c"});
    EXPECT_EQ(s.checkResultProxyListModel()->rowCount(), 1);

    repository->checkProxyAnswer = settingstest::rejected();
    test::await(s.checkProxy(typed));
    EXPECT_TRUE(s.checkResultProxyList().isEmpty());
    EXPECT_FALSE(s.isLoadingCheckProxy());

    repository->checkProxyAnswer = QList<ProxyCheckResultModel>{checked("d")};
    test::await(s.checkProxy(typed));
    repository->checkProxyAnswer = QList<ProxyCheckResultModel>{};
    test::await(s.checkProxy({}));
    EXPECT_TRUE(s.checkResultProxyList().isEmpty()) << "an empty input clears";
}

// The speed request carries the count of proxies and the service's protocol, socks here. Clearing
// the proxy check results leaves speed results, while a refused speed test empties them.
TEST_F(SettingsStoreTest, TheSpeedTestFallsBackToTheDefaultProtocolAndClearingChecksKeepsIt) {
    repository->protocol = QStringLiteral("SOCKS5");
    SettingsStore &s = makeStore();
    test::await(settings()->fetchProtocol());
    ASSERT_EQ(s.typeProxy(), TypeProxyEnum::socks);
    repository->checkSpeedAnswer = QList<CheckResultSpeedModel>{measured(1), measured(2)};
    repository->checkProxyAnswer = QList<ProxyCheckResultModel>{checked("a")};
    test::await(s.checkProxy({CheckProxyModel{}}));
    test::await(s.checkSpeed({ProxyModel{.id = 1}, ProxyModel{.id = 2}}));
    EXPECT_EQ(repository->calls.last(), "checkSpeed 2 socks");
    EXPECT_EQ(s.checkResultSpeedList().size(), 2);
    EXPECT_FALSE(s.isLoadingCheckSpeed());

    s.clearResultCheckProxy();
    EXPECT_TRUE(s.checkResultProxyList().isEmpty());
    EXPECT_EQ(s.checkResultSpeedList().size(), 2);

    repository->checkSpeedAnswer = settingstest::rejected();
    test::await(s.checkSpeed({ProxyModel{.id = 1}}));
    EXPECT_TRUE(s.checkResultSpeedList().isEmpty()) << "not the previous results";
}

}  // namespace
}  // namespace storetest
