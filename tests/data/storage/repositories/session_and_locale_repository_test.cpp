/*
 * Checks the session and locale repositories over real preferences. Session state is read only
 * from an exact stored name; an unknown, wrongly cased or empty name reads as no state. A failed
 * write throws std::runtime_error, and a later write still succeeds. The locale repository returns
 * an empty localization and both theme flags false by default, and reads back a stored language
 * and system-mode flag after a reopen.
 */
#include <stdexcept>

#include "data/storage/repositories/locale_repository_impl.h"
#include "data/storage/repositories/local_storage_fixture.h"
#include "data/storage/repositories/session_repository_impl.h"
#include "support/test_support.h"

namespace {

using Keys = AppPreferences::Keys;

class SessionAndLocaleRepositoryTest : public LocalStorageFixture {};

TEST_F(SessionAndLocaleRepositoryTest, SessionStateIsReadByItsExactStoredName) {
    SessionRepositoryImpl repository(preferences);
    // Before any write there is no state at all.
    EXPECT_EQ(test::await(repository.fetchState()), std::nullopt);
    struct Case {
        QString stored;
        std::optional<SessionState> expected;
    };
    const Case cases[] = {
        {QStringLiteral("authenticated"), SessionState::authenticated},
        {QStringLiteral("guest"), SessionState::guest},
        {QStringLiteral("Guest"), std::nullopt},
        {QStringLiteral("signedIn"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto &c : cases) {
        // Each case overwrites the same key, so only its own stored name decides the result.
        ASSERT_TRUE(test::await(plain->setString(Keys::sessionState.storedName(), c.stored)));
        EXPECT_EQ(test::await(repository.fetchState()), c.expected) << c.stored.toStdString();
    }
    test::await(repository.saveState(SessionState::unauthorized));
    reopen();
    // The state is stored as its lower-case enum name.
    EXPECT_EQ(plain->getString(Keys::sessionState.storedName()), QStringLiteral("unauthorized"));
    EXPECT_EQ(test::await(SessionRepositoryImpl(preferences).fetchState()), SessionState::unauthorized);
}

TEST_F(SessionAndLocaleRepositoryTest, AStateThatCannotBeWrittenIsThrown) {
    SessionRepositoryImpl repository(preferences);
    prefFolder.breakWrites();
    // The failed write surfaces as an exception rather than a false result.
    EXPECT_THROW(test::await(repository.saveState(SessionState::guest)), std::runtime_error);
    prefFolder.repairWrites();
    test::await(repository.saveState(SessionState::guest));
    reopen();
    EXPECT_EQ(test::await(SessionRepositoryImpl(preferences).fetchState()), SessionState::guest);
}

TEST_F(SessionAndLocaleRepositoryTest, LocalizationAndThemeFlags) {
    LocaleRepositoryImpl repository(preferences);
    EXPECT_EQ(test::await(repository.fetchLocalization()), QString());
    EXPECT_EQ(test::await(repository.fetchIsDarkMode()), std::make_pair(false, false));
    test::await(repository.updateLocalization(QStringLiteral("ru")));
    ASSERT_TRUE(test::await(plain->setBool(Keys::isSystemMode.storedName(), true)));
    reopen();
    LocaleRepositoryImpl reopened(preferences);
    EXPECT_EQ(test::await(reopened.fetchLocalization()), QStringLiteral("ru"));
    // Setting only isSystemMode turns the second element true, so the pair's second member follows
    // that flag.
    EXPECT_EQ(test::await(reopened.fetchIsDarkMode()), std::make_pair(false, true));
}

}  // namespace
