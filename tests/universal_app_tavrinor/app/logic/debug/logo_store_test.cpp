/*
 * Tests the store behind the hidden developer panel. A series of logo taps opens the panel, and a
 * password whose digest matches unlocks it. A server switch flips the flavor through DebugService.
 * The store takes its clock and its dialog-opening callback as functions, so tests feed tap times
 * in microseconds and count how often the dialog opens. A scripted repository can hold or fail the
 * flavor write, which lets tests act while a switch is running.
 */
#include "universal_app_tavrinor/app/logic/debug/logo_store.h"

#include <gtest/gtest.h>

#include "domain/fakes/fake_local_repositories.h"
#include "shared/app_logger.h"
#include "shared/env_constants.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/debug/debug_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"

namespace {

using storetest::StoreTest;

// Flavor writes that succeed or fail as the test says, and can be held.
class ScriptedDebugSettingsRepository : public DomainFakes::FakeDebugSettingsRepository {
public:
    bool storeSucceeds = true;
    storetest::Holds *holds = nullptr;
    int flavorWrites = 0;
    // Counts every call and waits at the "flavor" hold when holds is set. It then stores the
    // flavor only when storeSucceeds is true, and returns that outcome.
    QCoro::Task<bool> updateServerFlavor(Flavor f) override {
        ++flavorWrites;
        if (holds) co_await holds->pass(QStringLiteral("flavor"));
        if (storeSucceeds) flavor = f;
        co_return storeSucceeds;
    }
};

const QString kPassword = QStringLiteral("open sesame");

class LogoStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        EnvConstants::resetForTesting();
        EnvConstants::setFlavor(Flavor::production);
        // The repository is tied to the fixture's holds before any switch can run.
        repository->holds = &holds;
        debug = std::make_shared<DebugService>(
            DebugService::UseCases{std::make_shared<FetchDebugSettingsUseCase>(repository),
                                   std::make_shared<UpdateDebugSettingsUseCase>(repository)});
        // Built with the digest of kPassword, so kPassword is the password that unlocks.
        makeStore(VerifyDevPasswordUseCase::digestOf(kPassword));
    }
    void TearDown() override {
        store.reset();
        debug.reset();
        EnvConstants::resetForTesting();
        StoreTest::TearDown();
    }

    void makeStore(const QString &digest) {
        // The clock returns the fixture's now, and the dialog callback counts openings. Building a
        // new store drops the previous one together with its tap series.
        store = std::make_unique<LogoStore>(
            LogoStore::Services{debug, get<SessionService>(), std::make_shared<VerifyDevPasswordUseCase>(digest)},
            [this] { return now; }, [this](LogoStore *) { ++dialogsOpened; });
    }
    void tapAt(qint64 micros) {
        now = micros;
        store->registerLogoTap();
    }
    void signIn() { test::await(get<SessionService>()->setAuthenticated()); }

    std::shared_ptr<ScriptedDebugSettingsRepository> repository = std::make_shared<ScriptedDebugSettingsRepository>();
    std::shared_ptr<DebugService> debug;
    std::unique_ptr<LogoStore> store;
    qint64 now = 0;
    int dialogsOpened = 0;
};

TEST_F(LogoStoreTest, TheFifthTapWithinThreeSecondsOfTheFirstOpensThePanelOnce) {
    struct Case {
        const char *name;
        std::vector<qint64> taps;  // microseconds
        int opened;
    };
    // The fifth tap must come within 3,000,000 µs of the first tap in the series: exactly 3 s
    // opens the panel, one microsecond later does not. A tap at 5,000,000 µs is more than 3 s
    // after the tap at 0, so it starts a new series as tap one.
    const Case cases[] = {
        {"five quick taps", {0, 100'000, 200'000, 300'000, 400'000}, 1},
        {"the fifth exactly 3 s after the first", {0, 1, 2, 3, 3'000'000}, 1},
        {"the fifth just later", {0, 1, 2, 3, 3'000'001}, 0},
        {"four taps, a pause, then five", {0, 1, 2, 3, 5'000'000, 5'000'001, 5'000'002, 5'000'003, 5'000'004}, 1},
        // After the pause the tap counts as the first of a new series (not as zero).
        {"four taps, a pause, then four", {0, 1, 2, 3, 5'000'000, 5'000'001, 5'000'002, 5'000'003}, 0},
        {"four taps only", {0, 1, 2, 3}, 0},
    };
    for (const Case &c : cases) {
        makeStore(VerifyDevPasswordUseCase::digestOf(kPassword));
        dialogsOpened = 0;
        for (const qint64 t : c.taps) tapAt(1'000'000'000 + t);
        EXPECT_EQ(dialogsOpened, c.opened) << c.name;
        EXPECT_EQ(store->isDialogOpen(), c.opened == 1) << c.name;
    }
}

TEST_F(LogoStoreTest, TapsWhileThePanelIsOpenAreIgnoredAndStartNoSeries) {
    for (int i = 0; i < 5; ++i) tapAt(i);
    ASSERT_EQ(dialogsOpened, 1);
    // Ten taps while the panel is open neither reopen it nor count toward a series.
    for (int i = 0; i < 10; ++i) tapAt(100 + i);
    EXPECT_EQ(dialogsOpened, 1);
    store->closeDialog();
    // The ignored taps began nothing: four more taps do not open it.
    for (int i = 0; i < 4; ++i) tapAt(200 + i);
    EXPECT_EQ(dialogsOpened, 1);
    // The fifth tap after the panel closed opens it a second time.
    tapAt(204);
    EXPECT_EQ(dialogsOpened, 2);
}

TEST_F(LogoStoreTest, ThePasswordUnlocksOnlyWhenItsDigestMatches) {
    // A wrong password leaves the panel locked and sets the error, which clearPasswordError then
    // removes.
    store->verifyPassword(QStringLiteral("wrong"));
    EXPECT_FALSE(store->isUnlocked());
    EXPECT_TRUE(store->hasPasswordError());
    store->clearPasswordError();
    EXPECT_FALSE(store->hasPasswordError());
    store->verifyPassword(kPassword);
    EXPECT_TRUE(store->isUnlocked());
    EXPECT_FALSE(store->hasPasswordError());
    store->verifyPassword(kPassword + QLatin1Char(' '));  // no trimming
    EXPECT_FALSE(store->isUnlocked());

    makeStore(QString());  // a build without a digest: the panel stays locked
    // With an empty digest nothing unlocks: not the empty string, not kPassword, and not the
    // digest of the empty string.
    for (const QString &typed : {QString(), kPassword, VerifyDevPasswordUseCase::digestOf(QString())}) {
        store->verifyPassword(typed);
        EXPECT_FALSE(store->isUnlocked());
        EXPECT_TRUE(store->hasPasswordError());
    }
    // No typed password reaches the log history.
    for (const AppLogEntry &entry : appLogger().history()) EXPECT_FALSE(entry.text.contains(kPassword));
}

TEST_F(LogoStoreTest, ClosingRelocksAndKeepsARunningSwitch) {
    for (int i = 0; i < 5; ++i) tapAt(i);
    store->verifyPassword(kPassword);
    // The flavor write is held and set to fail, so the dialog is closed while the switch is still
    // running.
    holds.hold(QStringLiteral("flavor"));
    repository->storeSucceeds = false;
    store->startSwitchServer();
    EXPECT_TRUE(store->isSwitchingServer());
    store->closeDialog();
    EXPECT_FALSE(store->isDialogOpen());
    // Closing relocks the panel and clears the password error, but the running switch goes on.
    EXPECT_FALSE(store->isUnlocked());
    EXPECT_FALSE(store->hasPasswordError());
    EXPECT_TRUE(store->isSwitchingServer());
    holds.release(QStringLiteral("flavor"));
    settle();
    EXPECT_FALSE(store->isSwitchingServer());
    // The failed write shows up after the close; the next closeDialog clears it.
    EXPECT_TRUE(store->switchServerFailed());
    store->closeDialog();
    EXPECT_FALSE(store->switchServerFailed());
}

TEST_F(LogoStoreTest, SwitchingFlipsTheFlavorAndRefusesASecondSwitchMeanwhile) {
    EXPECT_TRUE(store->isUsingProdServer());
    EXPECT_TRUE(store->canSwitchServer());
    holds.hold(QStringLiteral("flavor"));
    store->startSwitchServer();
    // The second start comes while the first write is held and is refused, so flavorWrites stays
    // at 1.
    store->startSwitchServer();
    holds.release(QStringLiteral("flavor"));
    settle();
    EXPECT_EQ(repository->flavorWrites, 1);
    EXPECT_FALSE(store->isUsingProdServer());
    // A successful switch from production goes to develop and also changes the process flavor.
    EXPECT_EQ(EnvConstants::flavor(), Flavor::develop);
    EXPECT_FALSE(store->switchServerFailed());
    EXPECT_FALSE(store->isSwitchingServer());
}

TEST_F(LogoStoreTest, AFailedSwitchIsShownAndTheFlavorStays) {
    repository->storeSucceeds = false;
    // switchServer is awaited directly; its failure leaves production in place.
    test::await(store->switchServer());
    EXPECT_TRUE(store->switchServerFailed());
    EXPECT_FALSE(store->isSwitchingServer());
    EXPECT_TRUE(store->isUsingProdServer());
    EXPECT_EQ(EnvConstants::flavor(), Flavor::production);
}

TEST_F(LogoStoreTest, ASignedInUserCannotSwitch) {
    signIn();
    EXPECT_FALSE(store->canSwitchServer());
    // A signed-in session makes switchServer return without writing the flavor.
    test::await(store->switchServer());
    EXPECT_EQ(repository->flavorWrites, 0);
    EXPECT_FALSE(store->isSwitchingServer());
    EXPECT_TRUE(store->isUsingProdServer());
}

TEST_F(LogoStoreTest, AStoreDroppedDuringASwitchIsLeftAlone) {
    holds.hold(QStringLiteral("flavor"));
    store->startSwitchServer();
    // The store is dropped while the write is held; the service still completes the switch to
    // develop.
    store.reset();
    holds.release(QStringLiteral("flavor"));
    settle();
    EXPECT_EQ(debug->serverFlavor(), Flavor::develop);
}

}  // namespace
