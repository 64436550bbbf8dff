#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoroTimer>

#include "domain/use_cases/debug_use_cases.h"
#include "domain/use_cases/local_proxy_use_cases.h"
#include "domain/use_cases/locale_use_cases.h"
#include "domain/use_cases/proxy_traffic_use_cases.h"
#include "domain/use_cases/session_use_cases.h"
#include "support/test_support.h"

namespace {

class FakeSessionRepository : public SessionRepository {
public:
    std::optional<SessionState> stored;
    int reads = 0;
    QCoro::Task<std::optional<SessionState>> fetchState() override {
        ++reads;
        co_return stored;
    }
    QCoro::Task<void> saveState(SessionState state) override {
        stored = state;
        co_return;
    }
};

class FakeAuthRepository : public AuthRepository {
public:
    bool hasToken = false;
    int isAuthQueries = 0;
    QCoro::Task<Result<bool>> requestLogin(BodyMap) override { co_return true; }
    QCoro::Task<Result<bool>> requestRegistration(BodyMap) override { co_return true; }
    QCoro::Task<Result<bool>> requestRecoveryPassword(BodyMap) override { co_return true; }
    QCoro::Task<Result<bool>> requestConfirmationRecoveryPassword(BodyMap) override { co_return true; }
    QCoro::Task<Result<bool>> requestRefreshToken() override { co_return true; }
    QCoro::Task<bool> requestLogout() override { co_return true; }
    QCoro::Task<bool> fetchIsAuth() override {
        ++isAuthQueries;
        co_return hasToken;
    }
    QCoro::Task<Result<bool>> acceptTerms() override { co_return true; }
    QCoro::Task<Result<bool>> fetchAcceptTerms() override { co_return true; }
};

class FakeLocalProxyRepository : public LocalProxyRepository {
public:
    std::optional<qint64> selectedId;
    QList<std::pair<QString, QString>> calls;

    QCoro::Task<QList<LocalProxyModel>> fetchAll() override { co_return QList<LocalProxyModel>{}; }
    QCoro::Task<LocalProxyModel> create(LocalProxyModel model, QString password) override {
        if (password.isEmpty() && model.needsPassword()) throw std::invalid_argument("password");
        model.localId = 9;
        co_return model;
    }
    QCoro::Task<LocalProxyModel> update(LocalProxyModel model, QString) override { co_return model; }
    QCoro::Task<void> deleteProxy(qint64) override { co_return; }
    QCoro::Task<std::optional<QString>> fetchPassword(QString) override { co_return std::nullopt; }
    QCoro::Task<LocalProxyModel> updateEgressIdentity(QString countryCode, qint64 localId, QString publicIp) override {
        co_return LocalProxyModel{.localId = localId, .publicIp = publicIp, .countryCode = countryCode};
    }
    QCoro::Task<std::optional<qint64>> fetchSelectedId() override {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));  // suspends, like a real store
        co_return selectedId;
    }
    QCoro::Task<void> saveSelectedId(std::optional<qint64> id) override {
        selectedId = id;
        co_return;
    }
    QCoro::Task<std::optional<SelectedProxySource>> fetchSelectedSource() override { co_return std::nullopt; }
    QCoro::Task<void> saveSelectedSource(SelectedProxySource) override { co_return; }
};

class FakeDebugSettingsRepository : public DebugSettingsRepository {
public:
    DebugSettingsModel settings;
    std::optional<Flavor> flavor;
    QCoro::Task<DebugSettingsModel> fetchDebugSettings() override { co_return settings; }
    QCoro::Task<void> updateDebugSettings(DebugSettingsModel s) override {
        settings = s;
        co_return;
    }
    std::optional<Flavor> fetchServerFlavor() override { return flavor; }
    QCoro::Task<bool> updateServerFlavor(Flavor f) override {
        flavor = f;
        co_return true;
    }
};

// test::await never returns when the task throws, so catch inside a coroutine.
template <typename T>
bool throwsInvalidArgument(QCoro::Task<T> task) {
    return test::await([](QCoro::Task<T> t) -> QCoro::Task<bool> {
        try {
            co_await std::move(t);
        } catch (const std::invalid_argument &) {
            co_return true;
        }
        co_return false;
    }(std::move(task)));
}

}  // namespace

TEST(RestoreSessionStateUseCase, StoredStateWinsWithoutAskingForToken) {
    for (const SessionState stored : enumValues<SessionState>()) {
        auto session = std::make_shared<FakeSessionRepository>();
        auto auth = std::make_shared<FakeAuthRepository>();
        session->stored = stored;
        auth->hasToken = stored != SessionState::authenticated;  // the token never matters here
        RestoreSessionStateUseCase useCase(session, auth);
        EXPECT_EQ(test::await(useCase.execute()), stored);
        EXPECT_EQ(auth->isAuthQueries, 0);
    }
}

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
        EXPECT_EQ(test::await(useCase.execute()), expected);
        EXPECT_EQ(auth->isAuthQueries, 1);
        EXPECT_EQ(session->reads, 2);
    }
}

TEST(VerifyDevPasswordUseCase, ComparesDigestExactly) {
    const QString secretDigest = VerifyDevPasswordUseCase::digestOf("open sesame");
    EXPECT_EQ(VerifyDevPasswordUseCase::digestOf(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(VerifyDevPasswordUseCase::digestOf("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const VerifyDevPasswordUseCase verify(secretDigest);
    const QList<std::pair<QString, bool>> cases{
        {"open sesame", true}, {"open sesame ", false}, {" open sesame", false},
        {"Open sesame", false}, {"", false},
    };
    for (const auto &[typed, expected] : cases) EXPECT_EQ(verify.execute(typed), expected) << typed.toStdString();
    EXPECT_FALSE(VerifyDevPasswordUseCase(secretDigest.toUpper()).execute("open sesame"));
    EXPECT_TRUE(VerifyDevPasswordUseCase(VerifyDevPasswordUseCase::digestOf("")).execute(""));
    EXPECT_TRUE(VerifyDevPasswordUseCase(VerifyDevPasswordUseCase::digestOf(u"пароль"_qs)).execute(u"пароль"_qs));
}

TEST(VerifyDevPasswordUseCase, EmptyConfiguredDigestNeverMatches) {
    const VerifyDevPasswordUseCase locked{QString()};
    for (const QString &typed : {QString(), QString(""), QString("x"), QString("password")})
        EXPECT_FALSE(locked.execute(typed));
    test::ScopedEnv env("TAVRINOR_DEV_PANEL_DIGEST", "");
    EXPECT_FALSE(VerifyDevPasswordUseCase::fromBuildConfig().execute(""));
    test::ScopedEnv configured("TAVRINOR_DEV_PANEL_DIGEST", VerifyDevPasswordUseCase::digestOf("dev"));
    EXPECT_TRUE(VerifyDevPasswordUseCase::fromBuildConfig().execute("dev"));
}

TEST(LocalUseCases, ForwardArgumentsResultsAndErrors) {
    auto repository = std::make_shared<FakeLocalProxyRepository>();
    const LocalProxyModel created = test::await(CreateLocalProxyUseCase(repository).execute(
        LocalProxyModel{.name = "p", .authenticationMethod = LocalProxyAuthenticationMethod::ipAddress}, ""));
    EXPECT_EQ(created.localId, 9);
    EXPECT_TRUE(throwsInvalidArgument(CreateLocalProxyUseCase(repository).execute(LocalProxyModel{}, "")));

    const LocalProxyModel egress =
        test::await(UpdateLocalProxyEgressIdentityUseCase(repository).execute("de", 4, "1.2.3.4"));
    EXPECT_EQ(egress, (LocalProxyModel{.localId = 4, .publicIp = "1.2.3.4", .countryCode = "de"}));

    test::await(SaveSelectedLocalProxyIdUseCase(repository).execute(12));
    EXPECT_EQ(test::await(FetchSelectedLocalProxyIdUseCase(repository).execute()), 12);
    test::await(SaveSelectedLocalProxyIdUseCase(repository).execute(std::nullopt));
    EXPECT_EQ(test::await(FetchSelectedLocalProxyIdUseCase(repository).execute()), std::nullopt);
}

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

TEST(DebugUseCases, ForwardBothOperations) {
    auto repository = std::make_shared<FakeDebugSettingsRepository>();
    const DebugSettingsModel settings{.isEnabled = true, .mockIp = "127.0.0.1", .mockPortHttp = 3128};
    test::await(UpdateDebugSettingsUseCase(repository).execute(settings));
    EXPECT_EQ(test::await(FetchDebugSettingsUseCase(repository).execute()), settings);
    EXPECT_EQ(FetchDebugSettingsUseCase(repository).fetchServerFlavor(), std::nullopt);
    EXPECT_TRUE(test::await(UpdateDebugSettingsUseCase(repository).updateServerFlavor(Flavor::develop)));
    EXPECT_EQ(FetchDebugSettingsUseCase(repository).fetchServerFlavor(), Flavor::develop);
}
