/*
 * Tests the local use cases against in-memory fakes: session-state restoration, the developer
 * password check, local proxy forwarding and debug settings. Each test builds fresh fakes, wraps
 * them in a use case, runs it through test::await and then checks both the result and what the
 * fake recorded (calls, reads, stored values). RestoreSessionStateUseCase is the one with real
 * logic. A stored state wins; otherwise the auth repository's token decides, and the outcome is
 * saved. The other tests check that arguments, results and exceptions pass through unchanged, and
 * that a pending task keeps its repository alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "domain/use_cases/debug_use_cases.h"
#include "domain/use_cases/local_proxy_use_cases.h"
#include "domain/use_cases/locale_use_cases.h"
#include "domain/use_cases/proxy_traffic_use_cases.h"
#include "domain/use_cases/session_use_cases.h"
#include "domain/fakes/fake_local_repositories.h"
#include "domain/fakes/fake_repositories.h"
#include "support/test_support.h"

using namespace DomainFakes;

// Runs once for each SessionState value. When a state is stored, the use case must return it as is
// and never consult the auth repository, so the recorded call list stays empty.
TEST(RestoreSessionStateUseCase, StoredStateWinsWithoutAskingForToken) {
    for (const SessionState stored : enumValues<SessionState>()) {
        auto session = std::make_shared<FakeSessionRepository>();
        auto auth = std::make_shared<FakeAuthRepository>();
        session->stored = stored;
        auth->hasToken = stored != SessionState::authenticated;  // the token never matters here
        RestoreSessionStateUseCase useCase(session, auth);
        EXPECT_EQ(test::await(useCase.execute()), stored);
        EXPECT_TRUE(auth->calls.isEmpty());
    }
}

// With nothing stored, a token gives authenticated and no token gives unauthorized, and that
// result is written back to the session repository.
TEST(RestoreSessionStateUseCase, NothingStoredDecidesByTokenAndStoresIt) {
    for (const bool hasToken : {false, true}) {
        auto session = std::make_shared<FakeSessionRepository>();
        auto auth = std::make_shared<FakeAuthRepository>();
        auth->hasToken = hasToken;
        const SessionState expected = hasToken ? SessionState::authenticated : SessionState::unauthorized;
        RestoreSessionStateUseCase useCase(session, auth);
        EXPECT_EQ(test::await(useCase.execute()), expected);
        EXPECT_EQ(session->stored, expected);
        // A second call reads the stored value.
        auth->hasToken = !hasToken;
        // Because the token was flipped before this call, an unchanged result proves the value now
        // comes from storage. fetchIsAuth was called only once, and each execute read the session
        // store once, giving 2 reads.
        EXPECT_EQ(test::await(useCase.execute()), expected);
        EXPECT_EQ(auth->calls, QStringList{"fetchIsAuth"});
        EXPECT_EQ(session->reads, 2);
    }
}

// A failing save does not fail the call: the token-derived authenticated state is still returned
// while the store stays empty.
TEST(RestoreSessionStateUseCase, ADerivedStateThatCannotBeStoredIsStillYielded) {
    auto session = std::make_shared<FakeSessionRepository>();
    auto auth = std::make_shared<FakeAuthRepository>();
    auth->hasToken = true;
    session->failSaves = true;
    RestoreSessionStateUseCase useCase(session, auth);
    EXPECT_EQ(test::await(useCase.execute()), SessionState::authenticated);
    EXPECT_EQ(session->stored, std::nullopt);
}

// Pins digestOf to fixed lowercase hex strings for two inputs. execute compares the typed text's
// digest exactly, so an extra leading or trailing space or a changed letter case fails.
TEST(VerifyDevPasswordUseCase, ComparesDigestExactly) {
    const QString secretDigest = VerifyDevPasswordUseCase::digestOf("open sesame");
    EXPECT_EQ(VerifyDevPasswordUseCase::digestOf(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(VerifyDevPasswordUseCase::digestOf("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const VerifyDevPasswordUseCase verify(secretDigest);
    const QList<std::pair<QString, bool>> cases{
        {"open sesame", true}, {"open sesame ", false}, {" open sesame", false}, {"Open sesame", false}, {"", false},
    };
    for (const auto &[typed, expected] : cases) EXPECT_EQ(verify.execute(typed), expected) << typed.toStdString();
    // The configured digest is compared case-sensitively too, so an upper-cased copy of the right
    // digest rejects the right password.
    EXPECT_FALSE(VerifyDevPasswordUseCase(secretDigest.toUpper()).execute("open sesame"));
    // An empty password is accepted when the digest was made from it, and non-ASCII text hashes
    // the same way each time.
    EXPECT_TRUE(VerifyDevPasswordUseCase(VerifyDevPasswordUseCase::digestOf("")).execute(""));
    EXPECT_TRUE(VerifyDevPasswordUseCase(VerifyDevPasswordUseCase::digestOf(u"пароль"_qs)).execute(u"пароль"_qs));
}

// A null configured digest locks the check. Nothing matches, not even empty input, unlike a digest
// made from the empty string.
TEST(VerifyDevPasswordUseCase, EmptyConfiguredDigestNeverMatches) {
    const VerifyDevPasswordUseCase locked{QString()};
    for (const QString &typed : {QString(), QString(""), QString("x"), QString("password")})
        EXPECT_FALSE(locked.execute(typed));
    // fromBuildConfig takes the digest from the environment. An empty variable locks the check,
    // and the nested ScopedEnv that sets a real digest makes the matching password pass.
    test::ScopedEnv env("TAVRINOR_DEV_PANEL_DIGEST", "");
    EXPECT_FALSE(VerifyDevPasswordUseCase::fromBuildConfig().execute(""));
    test::ScopedEnv configured("TAVRINOR_DEV_PANEL_DIGEST", VerifyDevPasswordUseCase::digestOf("dev"));
    EXPECT_TRUE(VerifyDevPasswordUseCase::fromBuildConfig().execute("dev"));
}

// The fake hands out localId 9 for a create. A default-constructed model makes the call throw
// std::invalid_argument, which surfaces through test::await.
TEST(LocalUseCases, ForwardArgumentsResultsAndErrors) {
    auto repository = std::make_shared<FakeLocalProxyRepository>();
    const LocalProxyModel created = test::await(
        CreateLocalProxyUseCase(repository)
            .execute(LocalProxyModel{.name = "p", .authenticationMethod = LocalProxyAuthenticationMethod::ipAddress},
                     ""));
    EXPECT_EQ(created.localId, 9);
    EXPECT_THROW(test::await(CreateLocalProxyUseCase(repository).execute(LocalProxyModel{}, "")),
                 std::invalid_argument);

    // The arguments are country code, local id and public IP. The result carries exactly those
    // three fields, with every other field left at its default.
    const LocalProxyModel egress =
        test::await(UpdateLocalProxyEgressIdentityUseCase(repository).execute("de", 4, "1.2.3.4"));
    EXPECT_EQ(egress, (LocalProxyModel{.localId = 4, .publicIp = "1.2.3.4", .countryCode = "de"}));

    // Saving std::nullopt clears the selection, so the later fetch returns nullopt instead of the
    // earlier 12.
    test::await(SaveSelectedLocalProxyIdUseCase(repository).execute(12));
    EXPECT_EQ(test::await(FetchSelectedLocalProxyIdUseCase(repository).execute()), 12);
    test::await(SaveSelectedLocalProxyIdUseCase(repository).execute(std::nullopt));
    EXPECT_EQ(test::await(FetchSelectedLocalProxyIdUseCase(repository).execute()), std::nullopt);
}

// The use case is a temporary that is destroyed inside the lambda. The weak pointer staying alive
// shows that the returned task holds its own reference to the repository, so awaiting it later
// still reads 5.
TEST(LocalUseCases, TaskKeepsRepositoryAliveAfterUseCaseIsGone) {
    std::weak_ptr<FakeLocalProxyRepository> weak;
    QCoro::Task<std::optional<qint64>> task = [&] {
        auto repository = std::make_shared<FakeLocalProxyRepository>();
        repository->selectedId = 5;
        weak = repository;
        return FetchSelectedLocalProxyIdUseCase(repository).execute();
    }();
    EXPECT_FALSE(weak.expired());  // the use case is gone, the pending task holds the repository
    EXPECT_EQ(test::await(std::move(task)), 5);
}

// Settings written through one use case read back equal through another. The server flavor is
// nullopt until updateServerFlavor stores develop and reports true.
TEST(DebugUseCases, ForwardBothOperations) {
    auto repository = std::make_shared<FakeDebugSettingsRepository>();
    const DebugSettingsModel settings{.isEnabled = true, .mockIp = "127.0.0.1", .mockPortHttp = 3128};
    test::await(UpdateDebugSettingsUseCase(repository).execute(settings));
    EXPECT_EQ(test::await(FetchDebugSettingsUseCase(repository).execute()), settings);
    EXPECT_EQ(FetchDebugSettingsUseCase(repository).fetchServerFlavor(), std::nullopt);
    EXPECT_TRUE(test::await(UpdateDebugSettingsUseCase(repository).updateServerFlavor(Flavor::develop)));
    EXPECT_EQ(FetchDebugSettingsUseCase(repository).fetchServerFlavor(), Flavor::develop);
}
