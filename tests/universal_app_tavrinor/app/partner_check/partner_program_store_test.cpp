/*
 * Tests PartnerProgramStore over a ScriptedPartnerRepository and a recording clipboard, and then
 * the pure PartnerProgramRules functions. The fixture builds the store only on demand, because
 * creating it starts the load. loadedStore also waits for that load to finish. The repository's
 * gates hold answers, so the tests can look at the store while requests are still pending. Time
 * runs at a quarter scale, and pass and scaledMs convert the copy mark's seconds through
 * TimeScale, so the two-second mark costs less real time.
 */
#include "universal_app_tavrinor/app/logic/billing/partner_program_store.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "scripted_partner_repository.h"
#include "shared/spawn.h"
#include "shared/time_scale.h"
#include "universal_app_tavrinor/support/recording_clipboard.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

namespace {

using partnertest::ScriptedPartnerRepository;

const QString kSite = QStringLiteral("tavrinor.com");
const QString kPanel = QStringLiteral("panel.tavrinor.com");

// A store over the scripted repository and a recording clipboard, time at a quarter.
class PartnerProgramStoreTest : public ::testing::Test {
protected:
    // Resets the request handler before each test, so state from earlier tests does not leak in.
    PartnerProgramStoreTest() { NetworkRequestHandler::resetForTesting(); }
    // Destroys the store first and then runs pending events, so any work it queued ends while the
    // repository and clipboard members still exist.
    ~PartnerProgramStoreTest() override {
        store.reset();
        QCoreApplication::processEvents();
    }

    PartnerProgramStore &makeStore() {
        // The repository is shared rather than copied, so a test can change its members after the
        // store exists; the answers are read when each call is made.
        store = std::make_unique<PartnerProgramStore>(
            std::make_shared<PartnerProgramService>(ScriptedPartnerRepository::useCasesOver(repository)), clipboard,
            kSite, kPanel);
        return *store;
    }
    PartnerProgramStore &loadedStore() {
        PartnerProgramStore &s = makeStore();
        // Uses EXPECT, so a load that never ends is reported and the test still goes on with the
        // store.
        EXPECT_TRUE(test::waitUntil([&] { return !s.isLoading(); }));
        return s;
    }
    // Runs a local event loop for `seconds` of scaled time, so timers and coroutines in the store
    // can progress.
    static void pass(double seconds) {
        QEventLoop loop;
        QTimer::singleShot(TimeScale::ms(qint64(seconds * 1000)), &loop, &QEventLoop::quit);
        loop.exec();
    }
    qint64 scaledMs(double seconds) const { return TimeScale::ms(qint64(seconds * 1000)); }
    // Counts the recorded repository calls with this exact name.
    int callsOf(const QString &call) const { return int(repository->calls.count(call)); }

    // The quarter time scale lasts as long as the fixture does.
    test::ScopedTimeScale timeScale{0.25};
    std::shared_ptr<ScriptedPartnerRepository> repository = std::make_shared<ScriptedPartnerRepository>();
    std::shared_ptr<apptest::RecordingClipboard> clipboard = std::make_shared<apptest::RecordingClipboard>();
    std::unique_ptr<PartnerProgramStore> store;
};

TEST_F(PartnerProgramStoreTest, CreationLoadsFiguresAndCouponsTogetherWithOnlyTheSpinnerMeanwhile) {
    repository->info = {.totalIncome = 3.5, .referralUrls = {"https://tavrinor.com/?ref=7"}, .couponPercent = 15};
    repository->coupons = {{"SAVE15"}, true};
    repository->holdLoads = true;
    // holdLoads is already set, so both loads block on loadGate as soon as they are called.
    PartnerProgramStore &s = makeStore();
    // Both requests are under way before either answers.
    ASSERT_TRUE(test::waitUntil([&] { return repository->calls.size() == 2; }));
    EXPECT_EQ(repository->calls, (QStringList{"fetchInfo", "fetchCoupons"}));
    EXPECT_TRUE(s.isLoading());
    EXPECT_TRUE(s.showsOnlySpinner());

    repository->loadGate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !s.isLoading(); }));
    EXPECT_FALSE(s.showsOnlySpinner());
    EXPECT_EQ(s.info().referralUrls, QStringList{"https://tavrinor.com/?ref=7"});
    EXPECT_EQ(s.coupons(), QStringList{"SAVE15"});
    EXPECT_TRUE(s.canCreateCoupon());
    EXPECT_EQ(s.couponPercent(), 15);

    // A later load with links known keeps the page.
    spawn(s.fetch());
    EXPECT_TRUE(s.isLoading());
    EXPECT_FALSE(s.showsOnlySpinner());
    repository->loadGate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !s.isLoading(); }));
}

TEST_F(PartnerProgramStoreTest, AFailedLoadLeavesTheEmptyValues) {
    repository->failInfo = true;
    repository->failCoupons = true;
    PartnerProgramStore &s = loadedStore();
    EXPECT_EQ(s.info(), PartnerProgramInfoModel{});
    EXPECT_TRUE(s.coupons().isEmpty());
    EXPECT_FALSE(s.canCreateCoupon());
    EXPECT_TRUE(s.linkFields().isEmpty());
    EXPECT_TRUE(s.couponFields().isEmpty());
}

TEST_F(PartnerProgramStoreTest, TheMarkLastsTwoSeconds) {
    PartnerProgramStore &s = loadedStore();
    QElapsedTimer clock;
    clock.start();
    // The awaited copy ends only when its mark is cleared, so the elapsed time measures how long
    // the mark lasted.
    test::await(s.copy(QStringLiteral("https://tavrinor.com/?ref=7")));
    EXPECT_EQ(clipboard->copied, QStringList{"https://tavrinor.com/?ref=7"});
    EXPECT_GE(clock.elapsed(), scaledMs(1.9));  // a coarse timer may end 5 % early
    EXPECT_EQ(s.copiedValue(), QString());
}

TEST_F(PartnerProgramStoreTest, ASecondValueCopiedMeanwhileKeepsItsMarkPastTheFirstTimer) {
    PartnerProgramStore &s = loadedStore();
    spawn(s.copy(QStringLiteral("first")));
    pass(1);
    QElapsedTimer clock;
    clock.start();
    spawn(s.copy(QStringLiteral("second")));
    // A new value replaces the mark at once.
    EXPECT_EQ(s.copiedValue(), "second");
    // At this point about 2.5 scaled seconds have passed since the first copy, so the first copy's
    // timer has fired without clearing the second value.
    pass(1.5);  // the first timer has run out
    EXPECT_EQ(s.copiedValue(), "second");
    ASSERT_TRUE(test::waitUntil([&] { return s.copiedValue().isEmpty(); }));
    EXPECT_GE(clock.elapsed(), scaledMs(1.9));  // a coarse timer may end 5 % early
    EXPECT_EQ(clipboard->copied, (QStringList{"first", "second"}));
}

TEST_F(PartnerProgramStoreTest, TheSameValueTwiceIsClearedTwoSecondsAfterTheFirstCopy) {
    PartnerProgramStore &s = loadedStore();
    QElapsedTimer clock;
    clock.start();
    spawn(s.copy(QStringLiteral("SAVE15")));
    pass(1);
    spawn(s.copy(QStringLiteral("SAVE15")));
    ASSERT_TRUE(test::waitUntil([&] { return s.copiedValue().isEmpty(); }));
    EXPECT_GE(clock.elapsed(), scaledMs(1.9));  // a coarse timer may end 5 % early
    // Copying the same value again does not restart the timer: the mark clears about 2 s after the
    // first copy, which is before 3 s.
    EXPECT_LT(clock.elapsed(), scaledMs(3));    // not 2 s after the second
}

TEST_F(PartnerProgramStoreTest, AStoreDeletedBeforeItsTimerEndsClean) {
    PartnerProgramStore &s = loadedStore();
    spawn(s.copy(QStringLiteral("SAVE15")));
    // Deletes the store while its copy coroutine is still waiting on the timer.
    store.reset();
    pass(2.5);
    // After the timer would have fired, no spawned work is left running.
    EXPECT_EQ(SpawnedWork::running(), 0);
}

TEST_F(PartnerProgramStoreTest, TwoCreationsMakeOneRequestAndReloadTheCoupons) {
    // An empty coupon list with canCreate set; a successful creation makes the repository add
    // NEW10.
    repository->coupons = {{}, true};
    repository->createdCoupon = QStringLiteral("NEW10");
    PartnerProgramStore &s = loadedStore();
    repository->holdCreate = true;
    spawn(s.createCoupon());
    // The second call comes while the first is held, so it sends no request of its own.
    spawn(s.createCoupon());
    EXPECT_TRUE(s.isCreatingCoupon());
    EXPECT_EQ(callsOf("createCoupon"), 1);

    repository->createGate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !s.isCreatingCoupon(); }));
    EXPECT_EQ(callsOf("createCoupon"), 1);
    // The two coupon fetches are the initial load and the one reload after the successful
    // creation.
    EXPECT_EQ(callsOf("fetchCoupons"), 2);
    EXPECT_EQ(s.coupons(), QStringList{"NEW10"});
}

TEST_F(PartnerProgramStoreTest, AFailedCreationReloadsNothingAndTheControlWorksAgain) {
    repository->coupons = {{"OLD"}, true};
    // Every creation answers with the refused error.
    repository->createAnswer = partnertest::refused();
    PartnerProgramStore &s = loadedStore();
    test::await(s.createCoupon());
    EXPECT_FALSE(s.isCreatingCoupon());
    // Only the initial load fetched coupons; the failed creation triggered no reload.
    EXPECT_EQ(callsOf("fetchCoupons"), 1);
    test::await(s.createCoupon());
    // The creating flag was cleared after the failure, so a second call reaches the repository
    // again.
    EXPECT_EQ(callsOf("createCoupon"), 2);
}

TEST_F(PartnerProgramStoreTest, TheFieldsFollowTheCopiedValue) {
    repository->info = {.referralUrls = {"https://tavrinor.com/?ref=7", "https://panel.tavrinor.com/?ref=7"}};
    repository->coupons = {{"A", "B"}, true};
    PartnerProgramStore &s = loadedStore();
    spawn(s.copy(QStringLiteral("B")));
    const QVariantList links = s.linkFields();
    // The panel link is filtered out, which leaves only the site link.
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].value<PartnerField>(), (PartnerField{"https://tavrinor.com/?ref=7", false, false, true}));
    const QVariantList coupons = s.couponFields();
    ASSERT_EQ(coupons.size(), 2);
    EXPECT_EQ(coupons[0].value<PartnerField>(), (PartnerField{"A", false, false, true}));
    // Compared with the rules test below, the first flag follows the copied value (B here), and
    // the second flag is set on the last coupon because creation is allowed.
    EXPECT_EQ(coupons[1].value<PartnerField>(), (PartnerField{"B", true, true, true}));
}

TEST_F(PartnerProgramStoreTest, ItsTextFormListsTheObservablesInOrder) {
    PartnerProgramStore &s = loadedStore();
    const QString text = s.toString();
    EXPECT_TRUE(text.startsWith("info: PartnerProgramInfoModel(")) << text.toStdString();
    // The text ends with the copied value, which is empty here, followed by a newline and four
    // spaces.
    EXPECT_TRUE(text.endsWith(",\ncopiedValue: \n    ")) << text.toStdString();
    EXPECT_TRUE(text.contains("\ncanCreateCoupon: false,\nisLoading: false,\nisCreatingCoupon: false,\n"));
}

// ---- the rules

TEST(PartnerProgramRules, PanelLinksAreHiddenAndUnparsableOnesShown) {
    // The panel host matches without regard to case and only as the exact host; a longer host that
    // ends in it, a link that cannot be parsed, and a bare query string are all shown.
    const std::pair<const char *, bool> cases[] = {
        {"https://tavrinor.com/?ref=7", true},
        {"https://panel.tavrinor.com/?ref=7", false},
        {"https://PANEL.tavrinor.com/signup?line=3", false},
        {"https://panel.tavrinor.com.example/", true},
        {"http://[not an address", true},
        {"ref=7", true},
    };
    for (const auto &[link, shown] : cases)
        EXPECT_EQ(PartnerProgramRules::isReferralLinkShown(QString::fromUtf8(link), kPanel), shown) << link;
}

TEST(PartnerProgramRules, TheCouponSectionByCouponsAndCanCreate) {
    struct Case {
        const char *name;
        QStringList coupons;
        bool canCreate;
        QList<PartnerField> fields;
    };
    // With no coupons and creation allowed, there is one field with an empty value whose second
    // flag alone is set; with no coupons and no creation, there are no fields.
    const Case cases[] = {
        {"none, cannot create", {}, false, {}},
        {"none, can create", {}, true, {{"", false, true, false}}},
        {"some, cannot create", {"A", "B"}, false, {{"A", false, false, true}, {"B", false, false, true}}},
        {"some, can create", {"A", "B"}, true, {{"A", false, false, true}, {"B", false, true, true}}},
        {"one, can create", {"A"}, true, {{"A", false, true, true}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PartnerProgramRules::couponFields(c.coupons, c.canCreate, QString()), c.fields) << c.name;
}

TEST(PartnerProgramRules, AmountsHaveTwoDecimals) {
    // The rounding gives two decimals, so 3.456 becomes "3.46" and whole numbers get ".00".
    const std::pair<double, const char *> cases[] = {{0, "0.00"}, {12.5, "12.50"}, {3.456, "3.46"}, {1000, "1000.00"}};
    for (const auto &[amount, text] : cases) EXPECT_EQ(PartnerProgramRules::amountText(amount), text) << amount;
}

}  // namespace
