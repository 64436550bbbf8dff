/*
 * Implements the preference facade. Each named operation maps to a key of PreferenceKeys and goes
 * through the header's typed get, set or remove, which send plain keys to the JSON store and
 * encrypted keys to EncryptedPreferences. Coroutines copy the facade into a local `self` first, so
 * the shared stores outlive the caller's facade while they wait. Some operations add rules of
 * their own: an unreadable access token is dropped, sign-out clears the keys the table marks, the
 * selected bought proxy is kept per e-mail address, and a developer mock password kept in clear
 * text is moved to encrypted storage.
 */
#include "data/storage/preference/app_preferences.h"

#include <stdexcept>
#include <vector>

#include "data/storage/preference/encrypted_value_error.h"
#include "data/storage/preference/in_memory_secret_key_store.h"
#include "data/storage/preference/keychain_secret_key_store.h"
#include "shared/log.h"

// The encrypted part is built over the same JSON store, which is why its entries live inside the
// preference file.
AppPreferences::AppPreferences(std::shared_ptr<JsonPreferenceStore> store, std::shared_ptr<SecretKeyStore> keyStore)
    : m_store(std::move(store)), m_encrypted(std::make_shared<EncryptedPreferences>(m_store, std::move(keyStore))) {}

AppPreferences::~AppPreferences() = default;

// Waits for the process-wide JSON store, then pairs it with the default keychain key store.
QCoro::Task<std::shared_ptr<AppPreferences>> AppPreferences::create() {
    auto store = co_await JsonPreferenceStore::instance();
    co_return std::make_shared<AppPreferences>(std::move(store), KeychainSecretKeyStore::createDefault());
}

std::shared_ptr<AppPreferences> AppPreferences::createInMemory() {
    return std::make_shared<AppPreferences>(JsonPreferenceStore::inMemory(),
                                            std::make_shared<InMemorySecretKeyStore>());
}

// Account.

QString AppPreferences::emailUser() const { return get(Keys::emailUser); }

QCoro::Task<QString> AppPreferences::passwordUser() { return get(Keys::passwordUser); }

QCoro::Task<bool> AppPreferences::savePassword(QString password) {
    return set(Keys::passwordUser, std::move(password));
}

QCoro::Task<bool> AppPreferences::saveNewPassword(QString password) {
    return set(Keys::newPasswordUser, std::move(password));
}

QCoro::Task<bool> AppPreferences::saveLoginInformation(QString email, QString password) {
    // The copy shares both stores, keeping them alive across the awaits below.
    AppPreferences self = *this;
    // The password is written and awaited first; the e-mail is written afterwards whatever that
    // result was.
    const bool passwordStored = co_await self.set(Keys::passwordUser, std::move(password));
    const bool emailStored = co_await self.set(Keys::emailUser, std::move(email));
    // True only when both writes succeeded.
    co_return passwordStored &&emailStored;
}

QCoro::Task<QString> AppPreferences::accessToken() {
    AppPreferences self = *this;
    try {
        auto read = self.get(Keys::accessToken);  // on its own line: g++ 12 and a throwing co_await
        co_return co_await std::move(read);
    } catch (const std::invalid_argument &) {
        // Unreadable (for example encrypted under a key that is gone): fall
        // through and forget it, so that the user counts as signed out.
    }
    // Reached only when the read threw std::invalid_argument: the key is removed and empty text is
    // returned.
    Log::w(QStringLiteral("The stored access token could not be decrypted and was removed"),
           QStringLiteral("Preferences"));
    co_await self.remove(Keys::accessToken);
    co_return QString();
}

QCoro::Task<bool> AppPreferences::saveAccessToken(QString token) { return set(Keys::accessToken, std::move(token)); }

QCoro::Task<QString> AppPreferences::refreshToken() { return get(Keys::refreshToken); }

QCoro::Task<bool> AppPreferences::saveRefreshToken(QString token) { return set(Keys::refreshToken, std::move(token)); }

QCoro::Task<void> AppPreferences::clearCurrentUserData() {
    AppPreferences self = *this;
    // Started together; the encrypted removals take their turns in the queue.
    std::vector<QCoro::Task<bool>> removals;
    for (const PrefKeyRow &key : Keys::all) {
        // Only keys whose table row says clear are removed; every other key stays.
        if (key.onSignOut != OnSignOut::clear) continue;
        const QString name = QLatin1String(key.name);
        // Each key goes to the store of its own part. The tasks are only collected here and
        // awaited in the loop below, so all removals run at the same time.
        removals.push_back(key.part == PrefPart::encrypted ? self.m_encrypted->remove(name)
                                                           : self.m_store->remove(name));
    }
    // The removals' results are ignored; the coroutine ends once every one has finished.
    for (auto &removal : removals) co_await std::move(removal);
}

QCoro::Task<bool> AppPreferences::removePasswordUser() {
    AppPreferences self = *this;
    // Both removals are started before either is awaited.
    auto password = self.m_encrypted->removeIfPresent(Keys::passwordUser.storedName());
    auto newPassword = self.m_encrypted->removeIfPresent(Keys::newPasswordUser.storedName());
    const bool passwordRemoved = co_await std::move(password);
    const bool newPasswordRemoved = co_await std::move(newPassword);
    co_return passwordRemoved &&newPasswordRemoved;
}

// Session and terms.

std::optional<QString> AppPreferences::sessionState() const { return get(Keys::sessionState); }

QCoro::Task<bool> AppPreferences::saveSessionState(QString state) { return set(Keys::sessionState, std::move(state)); }

bool AppPreferences::isAcceptTerms() const { return get(Keys::isAcceptTerms); }

QCoro::Task<bool> AppPreferences::saveIsAcceptTerms() { return set(Keys::isAcceptTerms, true); }

// Selected bought proxy.

PrefEntry<std::optional<qint64>, PrefPart::plain> AppPreferences::selectedProxy() const {
    // Trimming and lowercasing make differently padded or cased spellings of one address select
    // the same key.
    const QString email = emailUser().trimmed().toLower();
    // With no e-mail stored, the bare key is used, and that key is shared by everyone.
    if (email.isEmpty()) return Keys::idSelectedProxy;
    return Keys::idSelectedProxy.at(email);
}

QString AppPreferences::selectedProxyKey() const { return selectedProxy().name; }

// The key is taken from the e-mail stored at call time, so a different e-mail later reads a
// different entry.
QCoro::Task<bool> AppPreferences::saveIdSelectedProxy(qint64 id) { return set(selectedProxy(), id); }

QCoro::Task<std::optional<qint64>> AppPreferences::getIdSelectedProxy() {
    AppPreferences self = *this;
    const auto key = selectedProxy();
    // A selection already stored under the per-user key takes precedence.
    if (const auto id = self.get(key)) co_return id;
    // Earlier versions kept one selection for everybody under the bare key:
    // hand it to the signed-in user once.
    const auto bare = self.get(Keys::idSelectedProxy);
    // The value is moved only when the per-user key differs from the bare key; with no e-mail
    // stored the two names are equal and nothing moves.
    if (bare && key.name != Keys::idSelectedProxy.storedName()) {
        // The bare key is removed only after the copy was stored, so a failed write keeps the old
        // selection for the next call.
        if (co_await self.set(key, *bare)) co_await self.remove(Keys::idSelectedProxy);
    }
    // The bare value is returned even when the move failed, so the caller still sees that
    // selection.
    co_return bare;
}

// Local proxies.

std::optional<QString> AppPreferences::selectedProxySource() const { return get(Keys::selectedProxySource); }

QCoro::Task<bool> AppPreferences::saveSelectedProxySource(QString source) {
    return set(Keys::selectedProxySource, std::move(source));
}

std::optional<qint64> AppPreferences::idSelectedLocalProxy() const { return get(Keys::idSelectedLocalProxy); }

QCoro::Task<bool> AppPreferences::saveIdSelectedLocalProxy(qint64 id) { return set(Keys::idSelectedLocalProxy, id); }

QCoro::Task<bool> AppPreferences::removeIdSelectedLocalProxy() { return remove(Keys::idSelectedLocalProxy); }

// `key` is the full stored name the local proxy keeps as its secret id.
QCoro::Task<std::optional<QString>> AppPreferences::getLocalProxySecret(QString key) {
    // Each local proxy has its own encrypted entry, built from the table's localProxySecret row
    // and the caller's name.
    return get(PrefEntry(Keys::localProxySecret, std::move(key)));
}

QCoro::Task<bool> AppPreferences::saveLocalProxySecret(QString key, QString password) {
    return set(PrefEntry(Keys::localProxySecret, std::move(key)), std::move(password));
}

QCoro::Task<bool> AppPreferences::removeLocalProxySecret(QString key) {
    return remove(PrefEntry(Keys::localProxySecret, std::move(key)));
}

// Language, settings, theme.

QString AppPreferences::localization() const { return get(Keys::localization); }

QCoro::Task<bool> AppPreferences::saveLocalization(QString languageCode) {
    return set(Keys::localization, std::move(languageCode));
}

bool AppPreferences::flagPushNotification() const { return get(Keys::pushNotification); }

QCoro::Task<bool> AppPreferences::saveFlagPushNotification(bool value) { return set(Keys::pushNotification, value); }

QString AppPreferences::protocol() const { return get(Keys::protocol); }

QCoro::Task<bool> AppPreferences::saveProtocol(QString protocol) { return set(Keys::protocol, std::move(protocol)); }

std::pair<bool, bool> AppPreferences::getIsDarkMode() const { return {get(Keys::isDarkMode), get(Keys::isSystemMode)}; }

// Developer settings.

QCoro::Task<DebugSettingsModel> AppPreferences::debugSettings() {
    AppPreferences self = *this;
    DebugSettingsModel settings;
    // These plain reads are synchronous; only the password below needs an await.
    settings.isEnabled = self.get(Keys::debugIsEnabled);
    settings.useMockEndpoint = self.get(Keys::debugUseMockEndpoint);
    settings.mockIp = self.get(Keys::debugMockIp);
    settings.mockPortHttp = self.get(Keys::debugMockPortHttp);
    settings.mockPortSocks5 = self.get(Keys::debugMockPortSocks5);
    settings.mockUsername = self.get(Keys::debugMockUsername);
    // A value that EncryptedPreferences reports as legacy plain text is used as it is and written
    // back encrypted; the result of that write is not checked.
    if (const auto legacy = self.m_encrypted->legacyPlainText(Keys::debugMockPassword.storedName())) {
        settings.mockPassword = *legacy;
        co_await self.set(Keys::debugMockPassword, *legacy);
    } else {
        // Otherwise this is the ordinary encrypted read, where empty text falls back to the
        // table's default.
        settings.mockPassword = co_await self.get(Keys::debugMockPassword);
    }
    co_return settings;
}

QCoro::Task<void> AppPreferences::saveDebugSettings(DebugSettingsModel settings) {
    AppPreferences self = *this;
    // All seven writes are started here, before any of them is awaited.
    auto isEnabled = self.set(Keys::debugIsEnabled, settings.isEnabled);
    auto useMock = self.set(Keys::debugUseMockEndpoint, settings.useMockEndpoint);
    auto ip = self.set(Keys::debugMockIp, settings.mockIp);
    auto portHttp = self.set(Keys::debugMockPortHttp, settings.mockPortHttp);
    auto portSocks = self.set(Keys::debugMockPortSocks5, settings.mockPortSocks5);
    auto username = self.set(Keys::debugMockUsername, settings.mockUsername);
    // An empty password is no encrypted value: the earlier one is removed
    // (none stored counts as removed), so the default (also when empty) reads back.
    auto password = settings.mockPassword.isEmpty()
                        ? self.m_encrypted->removeIfPresent(Keys::debugMockPassword.storedName())
                        : self.set(Keys::debugMockPassword, settings.mockPassword);
    bool stored = co_await std::move(isEnabled);
    // co_await is evaluated before &&, so every task is awaited even after an earlier write
    // failed.
    stored = co_await std::move(useMock) && stored;
    stored = co_await std::move(ip) && stored;
    stored = co_await std::move(portHttp) && stored;
    stored = co_await std::move(portSocks) && stored;
    stored = co_await std::move(username) && stored;
    stored = co_await std::move(password) && stored;
    if (!stored) throw std::runtime_error("Developer settings were not saved");
}

std::optional<QString> AppPreferences::debugServerFlavor() const { return get(Keys::debugServerFlavor); }

QCoro::Task<bool> AppPreferences::saveDebugServerFlavor(QString flavor) {
    return set(Keys::debugServerFlavor, std::move(flavor));
}
