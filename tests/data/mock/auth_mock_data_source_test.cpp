/*
 * Tests the mock authentication data source: sign-in, registration, password recovery and its
 * confirmation, token refresh, terms and logout. Each test gets fresh in-memory preferences and a
 * mock built over them. SetUp clears the logger history, so the log counts and the secret scan see
 * only that test's entries. The fixture's await runs each coroutine task to completion and returns
 * its value. A successful sign-in or confirmation writes the mock tokens into the shared
 * preferences, a failed one writes nothing, and each test checks that no token, password or code
 * reached the log.
 */
#include <gtest/gtest.h>

#include "data/mock/auth_mock_data.h"
#include "data/mock/auth_mock_data_source.h"
#include "data/network/mappers/json_readers.h"
#include "data/storage/storage_test_support.h"
#include "support/test_support.h"

using json = nlohmann::ordered_json;

namespace {

const QString kPassword = QStringLiteral("Pw-mock-Charlie");
const QString kCode = QStringLiteral("code-731904");

// Reads a string member of the canned login payload by key, so the expectations compare against
// whatever tokens the mock hands out instead of copying them.
QString mockToken(const char *key) {
    return QString::fromStdString(AuthMockData::successLoginJson()[key].get<std::string>());
}

class AuthMockTest : public ::testing::Test {
protected:
    void SetUp() override { appLogger().clearHistory(); }

    // A static wrapper over test::await, so TEST_F bodies can call await directly; it blocks until
    // the task finishes and returns its result.
    template <typename T>
    static T await(QCoro::Task<T> task) {
        return test::await(std::move(task));
    }

    // Nothing secret in anything logged so far.
    void expectNoSecretLogged() const {
        // Scans the whole log gathered since SetUp; the streamed value tells which entry of the
        // list leaked when a check fails.
        const QString log = storage_test::loggedText();
        for (const QString &secret : {mockToken("access"), mockToken("refresh"), kPassword, kCode,
                                      AuthMockData::testPassword, QStringLiteral("quilvent")})
            EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
    }

    // Members initialise in declaration order, so these preferences exist before the mock is built
    // over them. The test reads back through the same pointer what the mock stored.
    std::shared_ptr<AppPreferences> preferences = AppPreferences::createInMemory();
    AuthMockDataSource mock{preferences};
};

}  // namespace

// The test password, with any address, fails like a server that found the
// fields blank: kind serverUndefined, no status, no cause, both messages.
TEST_F(AuthMockTest, TheTestPasswordOrAddressFailsTheSignInWithTheBlankFieldMessages) {
    // Both bodies must fail in exactly the same way; the first also carries an extra member "p"
    // that the reader must tolerate.
    for (const BodyMap &body :
         {BodyMap{{"email", "someone@example.org"}, {"password", "qzvr5086"}, {"p", 1}},
          BodyMap{{"email", AuthMockData::testEmail.toStdString()}, {"password", kPassword.toStdString()}}}) {
        const Result<bool> result = await(mock.requestLogin(body));
        ASSERT_TRUE(result.isFailure());
        const RemoteExceptionPtr &error = result.error();
        EXPECT_EQ(error->type(), AppExceptionType::remote);
        EXPECT_EQ(error->kind(), RemoteExceptionKind::serverUndefined);
        EXPECT_FALSE(error->httpErrorCode().has_value());
        EXPECT_FALSE(error->rootException().has_value());
        ASSERT_TRUE(error->serverError().has_value());
        EXPECT_EQ(error->serverError()->generalMessages(),
                  (json{{"email", "This field may not be blank."}, {"password", "This field may not be blank."}}));
    }
    // accessToken is read through a coroutine, while emailUser is read synchronously.
    EXPECT_EQ(await(preferences->accessToken()), QString()) << "a failed sign-in stores nothing";
    EXPECT_EQ(preferences->emailUser(), QString());
    // One error report per failed attempt, so the two bodies give a count of 2.
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("🔴 DESCRIPTION: Login user")), 2);
    expectNoSecretLogged();
}

TEST_F(AuthMockTest, AnyOtherSignInStoresTheMockTokensAndTheLogin) {
    const Result<bool> result = await(
        mock.requestLogin(BodyMap{{"email", "someone@example.org"}, {"password", kPassword.toStdString()}, {"p", 1}}));
    ASSERT_TRUE(result.isSuccess());
    EXPECT_TRUE(result.value());
    EXPECT_EQ(await(preferences->accessToken()), mockToken("access"));
    EXPECT_EQ(await(preferences->refreshToken()), mockToken("refresh"));
    EXPECT_EQ(preferences->emailUser(), QStringLiteral("someone@example.org"));
    EXPECT_EQ(await(preferences->passwordUser()), kPassword);
    // The report names the address and the other members, never the password.
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("🟢 PARAMETERS: {\"email\":\"someone@example.org\",\"p\":1}")),
              1);
    expectNoSecretLogged();

    // A non-string email makes reading the body throw JsonTypeError out of the task instead of
    // producing a failed Result.
    EXPECT_THROW(await(mock.requestLogin(BodyMap{{"email", 5}})), JsonTypeError);
}

TEST_F(AuthMockTest, RegistrationRecoveryAndConfirmation) {
    const BodyMap testAddress{{"email", AuthMockData::testEmail.toStdString()}};
    const BodyMap otherAddress{{"email", "someone@example.org"}, {"p", 1}};

    // Registration with the test address fails with a blank-email message only, while any other
    // address succeeds.
    const Result<bool> registration = await(mock.requestRegistration(testAddress));
    ASSERT_TRUE(registration.isFailure());
    EXPECT_EQ(registration.error()->serverError()->generalMessages(),
              (json{{"email", "This field may not be blank."}}));
    EXPECT_TRUE(await(mock.requestRegistration(otherAddress)).value());

    const Result<bool> recovery = await(mock.requestRecoveryPassword(testAddress));
    ASSERT_TRUE(recovery.isFailure());
    EXPECT_EQ(recovery.error()->kind(), RemoteExceptionKind::serverUndefined);
    EXPECT_TRUE(await(mock.requestRecoveryPassword(otherAddress)).value());

    // Without a "code" member the confirmation fails with a blank-code message, whatever the token
    // says, and stores no session.
    const Result<bool> confirmation = await(mock.requestConfirmationRecoveryPassword(
        BodyMap{{"token", "success"}, {"email", "someone@example.org"}, {"password", kPassword.toStdString()}}));
    ASSERT_TRUE(confirmation.isFailure());
    EXPECT_EQ(confirmation.error()->serverError()->generalMessages(), (json{{"code", "This field may not be blank."}}));
    EXPECT_EQ(await(preferences->accessToken()), QString());

    // With a code present, confirmation signs the user in and stores both mock tokens, just as a
    // login does.
    EXPECT_TRUE(await(mock.requestConfirmationRecoveryPassword(BodyMap{{"code", kCode.toStdString()},
                                                                       {"token", kCode.toStdString()},
                                                                       {"password", kPassword.toStdString()}}))
                    .value());
    EXPECT_EQ(await(preferences->accessToken()), mockToken("access"));
    EXPECT_EQ(await(preferences->refreshToken()), mockToken("refresh"));
    // Both confirmation attempts, the failed one and the successful one, log this description,
    // hence 2.
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("DESCRIPTION: Verification code for recovery password")), 2);
    expectNoSecretLogged();
}

TEST_F(AuthMockTest, SessionOperations) {
    // Saves a known refresh token first, so the checks below can show that the refresh replaces
    // only the access token and keeps this value.
    ASSERT_TRUE(await(preferences->saveRefreshToken(QStringLiteral("kept-refresh"))));
    EXPECT_TRUE(await(mock.requestRefreshToken()).value());
    EXPECT_EQ(await(preferences->accessToken()), mockToken("access"));
    EXPECT_EQ(await(preferences->refreshToken()), QStringLiteral("kept-refresh"));

    // acceptTerms reports success, yet the preference stays false and a later fetch still returns
    // false.
    EXPECT_TRUE(await(mock.acceptTerms()).value());
    EXPECT_FALSE(preferences->isAcceptTerms()) << "the mock stores nothing for the terms";
    EXPECT_FALSE(await(mock.fetchAcceptTerms()).value());
    // At this point only this one auth check has been logged.
    EXPECT_TRUE(await(mock.fetchIsAuth()));
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("DESCRIPTION: Check auth user or no")), 1);

    // Logout clears both stored tokens, but fetchIsAuth keeps returning true afterwards.
    EXPECT_TRUE(await(mock.requestLogout()));
    EXPECT_EQ(await(preferences->accessToken()), QString());
    EXPECT_EQ(await(preferences->refreshToken()), QString());
    EXPECT_TRUE(await(mock.fetchIsAuth())) << "the flag does not follow the session";
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("METHOD: requestLogout")), 1);
    expectNoSecretLogged();
}
