#include "data/storage/preference/app_preferences.h"

#include "data/storage/preference/encrypted_preferences.h"
#include "data/storage/preference/encrypted_value_error.h"
#include "data/storage/preference/in_memory_secret_key_store.h"
#include "data/storage/preference/json_preference_store.h"
#include "data/storage/preference/keychain_secret_key_store.h"
#include "shared/build_config.h"
#include "shared/log.h"

AppPreferences::AppPreferences(std::shared_ptr<JsonPreferenceStore> store, std::shared_ptr<SecretKeyStore> keyStore)
    : m_store(std::move(store)), m_encrypted(std::make_shared<EncryptedPreferences>(m_store, std::move(keyStore))) {}

AppPreferences::~AppPreferences() = default;

QCoro::Task<std::shared_ptr<AppPreferences>> AppPreferences::create() {
    auto store = co_await JsonPreferenceStore::instance();
    co_return std::make_shared<AppPreferences>(std::move(store), KeychainSecretKeyStore::createDefault());
}

std::shared_ptr<AppPreferences> AppPreferences::createInMemory() {
    return std::make_shared<AppPreferences>(JsonPreferenceStore::inMemory(),
                                            std::make_shared<InMemorySecretKeyStore>());
}

// Account.

QString AppPreferences::emailUser() const { return m_store->getString(Keys::emailUser).value_or(QString()); }

QCoro::Task<QString> AppPreferences::passwordUser() { return m_encrypted->read(Keys::passwordUser); }

QCoro::Task<bool> AppPreferences::savePassword(QString password) {
    return m_encrypted->write(Keys::passwordUser, std::move(password));
}

QCoro::Task<bool> AppPreferences::saveNewPassword(QString password) {
    return m_encrypted->write(Keys::newPasswordUser, std::move(password));
}

QCoro::Task<bool> AppPreferences::saveLoginInformation(QString email, QString password) {
    auto encrypted = m_encrypted;
    auto store = m_store;
    const bool passwordStored = co_await encrypted->write(Keys::passwordUser, std::move(password));
    const bool emailStored = co_await store->setString(Keys::emailUser, std::move(email));
    co_return passwordStored &&emailStored;
}

QCoro::Task<QString> AppPreferences::accessToken() {
    auto encrypted = m_encrypted;
    try {
        co_return co_await encrypted->read(Keys::accessToken);
    } catch (const std::invalid_argument &) {
        // Unreadable (for example encrypted under a key that is gone): fall
        // through and forget it, so that the user counts as signed out.
    }
    Log::w(QStringLiteral("The stored access token could not be decrypted and was removed"),
           QStringLiteral("Preferences"));
    co_await encrypted->remove(Keys::accessToken);
    co_return QString();
}

QCoro::Task<bool> AppPreferences::saveAccessToken(QString token) {
    return m_encrypted->write(Keys::accessToken, std::move(token));
}

QCoro::Task<QString> AppPreferences::refreshToken() { return m_encrypted->read(Keys::refreshToken); }

QCoro::Task<bool> AppPreferences::saveRefreshToken(QString token) {
    return m_encrypted->write(Keys::refreshToken, std::move(token));
}

QCoro::Task<void> AppPreferences::clearCurrentUserData() {
    auto encrypted = m_encrypted;
    auto store = m_store;
    // Started together; the encrypted removals take their turns in the queue.
    auto accessRemoval = encrypted->remove(Keys::accessToken);
    auto refreshRemoval = encrypted->remove(Keys::refreshToken);
    auto selectionRemoval = store->remove(Keys::idSelectedProxy);
    co_await std::move(accessRemoval);
    co_await std::move(refreshRemoval);
    co_await std::move(selectionRemoval);
}

// Session and terms.

std::optional<QString> AppPreferences::sessionState() const { return m_store->getString(Keys::sessionState); }

QCoro::Task<bool> AppPreferences::saveSessionState(QString state) {
    return m_store->setString(Keys::sessionState, std::move(state));
}

bool AppPreferences::isAcceptTerms() const { return m_store->getBool(Keys::isAcceptTerms).value_or(false); }

QCoro::Task<bool> AppPreferences::saveIsAcceptTerms() { return m_store->setBool(Keys::isAcceptTerms, true); }

// Selected bought proxy.

QString AppPreferences::selectedProxyKey() const {
    const QString email = emailUser().trimmed().toLower();
    return email.isEmpty() ? Keys::idSelectedProxy : Keys::idSelectedProxy + QLatin1Char(':') + email;
}

QCoro::Task<bool> AppPreferences::saveIdSelectedProxy(qint64 id) { return m_store->setInt(selectedProxyKey(), id); }

QCoro::Task<std::optional<qint64>> AppPreferences::getIdSelectedProxy() {
    auto store = m_store;
    const QString key = selectedProxyKey();
    if (const auto id = store->getInt(key)) co_return id;
    // Earlier versions kept one selection for everybody under the bare key:
    // hand it to the signed-in user once.
    const auto bare = store->getInt(Keys::idSelectedProxy);
    if (bare && key != Keys::idSelectedProxy) {
        if (co_await store->setInt(key, *bare)) co_await store->remove(Keys::idSelectedProxy);
    }
    co_return bare;
}

// Local proxies.

std::optional<QString> AppPreferences::selectedProxySource() const {
    return m_store->getString(Keys::selectedProxySource);
}

QCoro::Task<bool> AppPreferences::saveSelectedProxySource(QString source) {
    return m_store->setString(Keys::selectedProxySource, std::move(source));
}

std::optional<qint64> AppPreferences::idSelectedLocalProxy() const {
    return m_store->getInt(Keys::idSelectedLocalProxy);
}

QCoro::Task<bool> AppPreferences::saveIdSelectedLocalProxy(qint64 id) {
    return m_store->setInt(Keys::idSelectedLocalProxy, id);
}

QCoro::Task<bool> AppPreferences::removeIdSelectedLocalProxy() { return m_store->remove(Keys::idSelectedLocalProxy); }

QCoro::Task<std::optional<QString>> AppPreferences::getLocalProxySecret(QString key) {
    auto encrypted = m_encrypted;
    const QString password = co_await encrypted->read(std::move(key));
    if (password.isEmpty()) co_return std::nullopt;
    co_return password;
}

QCoro::Task<bool> AppPreferences::saveLocalProxySecret(QString key, QString password) {
    return m_encrypted->write(std::move(key), std::move(password));
}

QCoro::Task<bool> AppPreferences::removeLocalProxySecret(QString key) { return m_encrypted->remove(std::move(key)); }

// Language, settings, theme.

QString AppPreferences::localization() const { return m_store->getString(Keys::localization).value_or(QString()); }

QCoro::Task<bool> AppPreferences::saveLocalization(QString languageCode) {
    return m_store->setString(Keys::localization, std::move(languageCode));
}

bool AppPreferences::flagPushNotification() const { return m_store->getBool(Keys::pushNotification).value_or(false); }

QCoro::Task<bool> AppPreferences::saveFlagPushNotification(bool value) {
    return m_store->setBool(Keys::pushNotification, value);
}

QString AppPreferences::protocol() const { return m_store->getString(Keys::protocol).value_or(defaultProtocol); }

QCoro::Task<bool> AppPreferences::saveProtocol(QString protocol) {
    return m_store->setString(Keys::protocol, std::move(protocol));
}

std::pair<bool, bool> AppPreferences::getIsDarkMode() const {
    return {m_store->getBool(Keys::isDarkMode).value_or(false), m_store->getBool(Keys::isSystemMode).value_or(false)};
}

// Developer settings.

QCoro::Task<DebugSettingsModel> AppPreferences::debugSettings() {
    auto store = m_store;
    auto encrypted = m_encrypted;
    DebugSettingsModel settings;
    settings.isEnabled = store->getBool(Keys::debugIsEnabled).value_or(false);
    settings.useMockEndpoint = store->getBool(Keys::debugUseMockEndpoint).value_or(false);
    settings.mockIp = store->getString(Keys::debugMockIp).value_or(BuildConfig::mockEndpointIp());
    settings.mockPortHttp = store->getInt(Keys::debugMockPortHttp).value_or(defaultMockPortHttp);
    settings.mockPortSocks5 = store->getInt(Keys::debugMockPortSocks5).value_or(defaultMockPortSocks5);
    settings.mockUsername = store->getString(Keys::debugMockUsername).value_or(BuildConfig::mockEndpointUsername());
    if (const auto legacy = encrypted->legacyPlainText(Keys::debugMockPassword)) {
        settings.mockPassword = *legacy;
        co_await encrypted->write(Keys::debugMockPassword, *legacy);
    } else {
        const QString password = co_await encrypted->read(Keys::debugMockPassword);
        settings.mockPassword = password.isEmpty() ? BuildConfig::mockEndpointPassword() : password;
    }
    co_return settings;
}

QCoro::Task<void> AppPreferences::saveDebugSettings(DebugSettingsModel settings) {
    auto store = m_store;
    auto encrypted = m_encrypted;
    auto isEnabled = store->setBool(Keys::debugIsEnabled, settings.isEnabled);
    auto useMock = store->setBool(Keys::debugUseMockEndpoint, settings.useMockEndpoint);
    auto ip = store->setString(Keys::debugMockIp, settings.mockIp);
    auto portHttp = store->setInt(Keys::debugMockPortHttp, settings.mockPortHttp);
    auto portSocks = store->setInt(Keys::debugMockPortSocks5, settings.mockPortSocks5);
    auto username = store->setString(Keys::debugMockUsername, settings.mockUsername);
    auto password = encrypted->write(Keys::debugMockPassword, settings.mockPassword);
    co_await std::move(isEnabled);
    co_await std::move(useMock);
    co_await std::move(ip);
    co_await std::move(portHttp);
    co_await std::move(portSocks);
    co_await std::move(username);
    co_await std::move(password);
}

std::optional<QString> AppPreferences::debugServerFlavor() const { return m_store->getString(Keys::debugServerFlavor); }

QCoro::Task<bool> AppPreferences::saveDebugServerFlavor(QString flavor) {
    return m_store->setString(Keys::debugServerFlavor, std::move(flavor));
}
