#pragma once

#include <QTemporaryDir>
#include <memory>

#include "data/mock/settings_mock_data_source.h"
#include "data/network/auth/refresh_token_repository_impl.h"
#include "data/network/clients/auth_app_server_api_client.h"
#include "data/network/clients/settings_app_server_api_client.h"
#include "data/network/network_test_support.h"
#include "data/remote/auth/auth_remote_data_source.h"
#include "data/remote/auth/auth_repository_impl.h"
#include "data/remote/settings/settings_remote_data_source.h"
#include "data/remote/settings/settings_repository_impl.h"
#include "data/storage/database/local_store_module.h"
#include "data/storage/fake_secret_key_store.h"
#include "data/storage/preference/json_preference_store.h"
#include "data/storage/storage_test_support.h"

namespace accounttest {

using json = nlohmann::ordered_json;

inline const QString kEmail = QStringLiteral("user@example.com");
// Distinctive values, so a log or file check cannot match them by chance.
inline const QString kPassword = QStringLiteral("Pw-5ecret-Alpha");
inline const QString kNewPassword = QStringLiteral("Pw-5ecret-Bravo");
inline const QString kAccess = QStringLiteral("acc-TOKEN-7f3a");
inline const QString kRefresh = QStringLiteral("ref-TOKEN-91c2");
inline const QString kRelogin = QStringLiteral("relogin-TOKEN-5d0e");

inline QString api(const QString &path) { return nettest::kApiPath + path; }
inline std::string str(const QString &text) { return text.toStdString(); }

// The sign-in body as the application's authentication service builds it.
inline BodyMap loginBody(const QString &password = kPassword) {
    return BodyMap{{"email", str(kEmail)}, {"password", str(password)}, {"p", 1}};
}

// The authentication and settings stacks as the registration wires them:
// the two API clients with their interceptors on the switcher's base URL,
// data sources and repositories (the settings one with its mock).
struct AccountRepositories {
    AccountRepositories(const std::shared_ptr<AppPreferences> &preferences,
                        const std::shared_ptr<AppDatabase> &database,
                        const std::shared_ptr<ApiBaseUrlSwitcher> &switcher) {
        auto authClient =
            std::make_shared<AuthAppServerApiClient>(std::make_shared<AccessTokenInterceptor>(preferences), switcher);
        auto settingsClient = std::make_shared<SettingsAppServerApiClient>(
            std::make_shared<AccessTokenInterceptor>(preferences),
            std::make_shared<UpdateTokenInterceptor>(
                preferences, std::make_shared<RefreshTokenRepositoryImpl>(preferences, switcher)),
            switcher);
        authSource =
            std::make_shared<AuthRemoteDataSource>(std::make_shared<AuthApiService>(authClient), preferences, database);
        auth = std::make_shared<AuthRepositoryImpl>(authSource, nullptr);
        settingsSource = std::make_shared<SettingsRemoteDataSource>(
            std::make_shared<SettingsApiService>(settingsClient), preferences);
        settings = std::make_shared<SettingsRepositoryImpl>(settingsSource,
                                                            std::make_shared<SettingsMockDataSource>(preferences));
    }

    std::shared_ptr<AuthRemoteDataSource> authSource;
    std::shared_ptr<AuthRepositoryImpl> auth;
    std::shared_ptr<SettingsRemoteDataSource> settingsSource;
    std::shared_ptr<SettingsRepositoryImpl> settings;
};

// The account stack over preferences in a real file (encrypted part under a
// fake keychain) and the local database in a temporary folder, on the two
// in-process fake backends.
class AccountStack : public nettest::TwoBackends {
protected:
    void SetUp() override {
        nettest::TwoBackends::SetUp();
        store = JsonPreferenceStore::open(folder.filePath());
        preferences = std::make_shared<AppPreferences>(store, keys);
        database = std::make_shared<AppDatabase>(test::await(LocalStoreModule::provideStore(databaseDir.path())));
        switcher = std::make_shared<ApiBaseUrlSwitcher>();
        const AccountRepositories repositories(preferences, database, switcher);
        authSource = repositories.authSource;
        auth = repositories.auth;
        settingsSource = repositories.settingsSource;
        settings = repositories.settings;
    }

    // The preferences as a later run reads them back from the file.
    std::shared_ptr<AppPreferences> reopenedPreferences() {
        return std::make_shared<AppPreferences>(JsonPreferenceStore::open(folder.filePath()), keys);
    }

    void routeSignIn(const json &answer = {{"access_token", str(kAccess)}, {"refresh_token", str(kRefresh)}}) {
        primary.route("POST", api(QStringLiteral("/auth")), fake::FakeRoute::json(200, answer));
    }
    void signIn() {
        routeSignIn();
        const auto result = test::await(auth->requestLogin(loginBody()));
        ASSERT_TRUE(result.isSuccess());
    }

    // GET "/user" accepts only the token the re-login hands out.
    void routeUserBehindRelogin() {
        primary.route("GET", api(QStringLiteral("/user")), [](const fake::RecordedRequest &r) {
            return r.header("authorization") == "Bearer " + kRelogin.toUtf8()
                       ? fake::FakeRoute::json(200, {{"email", str(kEmail)}, {"id", 9}})
                       : fake::FakeRoute::json(401, {{"detail", "Token expired."}});
        });
        primary.route("POST", api(QStringLiteral("/user/login")),
                      fake::FakeRoute::json(200, {{"token", str(kRelogin)}}));
    }
    // The password the last re-login sent, if one was sent.
    std::optional<std::string> lastReloginPassword() const {
        std::optional<std::string> password;
        for (const auto &request : primary.requests())
            if (request.path == api(QStringLiteral("/user/login")))
                password = request.jsonBody().value("password", std::string());
        return password;
    }

    template <typename T>
    static T await(QCoro::Task<T> task) {
        return test::await(std::move(task));
    }

    storage_test::PreferenceFolder folder;
    QTemporaryDir databaseDir;
    std::shared_ptr<FakeSecretKeyStore> keys = std::make_shared<FakeSecretKeyStore>();
    std::shared_ptr<JsonPreferenceStore> store;
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<ApiBaseUrlSwitcher> switcher;
    std::shared_ptr<AuthRemoteDataSource> authSource;
    std::shared_ptr<AuthRepositoryImpl> auth;
    std::shared_ptr<SettingsRemoteDataSource> settingsSource;
    std::shared_ptr<SettingsRepositoryImpl> settings;
};

}  // namespace accounttest
