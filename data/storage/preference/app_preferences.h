#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "data/storage/preference/encrypted_preferences.h"
#include "data/storage/preference/json_preference_store.h"
#include "data/storage/preference/preference_keys.h"
#include "domain/entities/debug_settings_model.h"

class SecretKeyStore;

// The typed facade over the client's preferences: a plain part (the JSON
// preference store) and an encrypted part whose entries live inside it.
// Plain reads are synchronous; every other operation is asynchronous. Write
// results are true once the value is stored.
//
// Every key lives in one table (preference_keys.h) that fixes its type,
// default, part and whether signing out clears it; the named operations below
// are one-liners over the typed get/set/remove.
//
// Every coroutine here keeps the stores it uses alive itself (a copy of the
// facade shares its stores), so the facade may go away while one of its
// operations is still waiting.
class AppPreferences {
public:
    using Keys = PreferenceKeys;

    AppPreferences(std::shared_ptr<JsonPreferenceStore> store, std::shared_ptr<SecretKeyStore> keyStore);
    AppPreferences(const AppPreferences &) = default;
    AppPreferences &operator=(const AppPreferences &) = default;
    ~AppPreferences();

    // The client's own preferences: the process-wide preference file, key in the keychain.
    static QCoro::Task<std::shared_ptr<AppPreferences>> create();
    // Preferences that live in memory only, with an in-memory key store (tests, tools).
    static std::shared_ptr<AppPreferences> createInMemory();

    const std::shared_ptr<JsonPreferenceStore> &plainStore() const { return m_store; }
    const std::shared_ptr<EncryptedPreferences> &encryptedStore() const { return m_encrypted; }

    // Typed access to a key of the table or one of its entries (`key.at(suffix)`).
    // An absent key reads as its default. Plain reads are synchronous.
    template <PlainPrefKey K>
    typename K::Value get(const K &key) const {
        if (auto value = m_store->get<typename K::Stored>(key.storedName())) return *value;
        return key.fallback.get();
    }
    // Encrypted reads: empty text counts as absent. Throws EncryptedValueError
    // when the stored value cannot be decrypted.
    template <EncryptedPrefKey K>
    QCoro::Task<typename K::Value> get(K key) const {
        auto encrypted = m_encrypted;
        auto read = encrypted->read(key.storedName());  // on its own line: g++ 12 and a throwing co_await
        const QString text = co_await std::move(read);
        if (text.isEmpty()) co_return key.fallback.get();
        co_return text;
    }
    // True once stored. An encrypted write of empty text yields false and
    // keeps the earlier value.
    template <PrefKeyLike K>
    QCoro::Task<bool> set(const K &key, typename K::Stored value) {
        if constexpr (K::part == PrefPart::plain)
            return m_store->set(key.storedName(), std::move(value));
        else
            return m_encrypted->write(key.storedName(), std::move(value));
    }
    // A plain removal of an absent key yields true, an encrypted one false.
    template <PrefKeyLike K>
    QCoro::Task<bool> remove(const K &key) {
        if constexpr (K::part == PrefPart::plain)
            return m_store->remove(key.storedName());
        else
            return m_encrypted->remove(key.storedName());
    }

    // Account.
    QString emailUser() const;
    QCoro::Task<QString> passwordUser();
    QCoro::Task<bool> savePassword(QString password);
    QCoro::Task<bool> saveNewPassword(QString password);
    // Encrypted password first, then the e-mail (written in any case); false
    // when the password was not stored, else the e-mail write's result.
    QCoro::Task<bool> saveLoginInformation(QString email, QString password);
    // An access token that cannot be decrypted is removed and reads as empty
    // text (the user counts as signed out).
    QCoro::Task<QString> accessToken();
    QCoro::Task<bool> saveAccessToken(QString token);
    QCoro::Task<QString> refreshToken();
    QCoro::Task<bool> saveRefreshToken(QString token);
    // Sign-out: removes every key the table marks `clear` (both tokens and the
    // bare selected-proxy key), all started at once.
    QCoro::Task<void> clearCurrentUserData();
    // Explicit sign-out only: removes the account password and a new password
    // kept by a password change. True once neither is stored any more (also
    // when none was); false when a removal could not be saved. The e-mail
    // address stays: the per-user selected-proxy key is made from it.
    QCoro::Task<bool> removePasswordUser();

    // Session and terms.
    std::optional<QString> sessionState() const;
    QCoro::Task<bool> saveSessionState(QString state);
    bool isAcceptTerms() const;
    QCoro::Task<bool> saveIsAcceptTerms();

    // Selected bought proxy, kept per signed-in user.
    QString selectedProxyKey() const;
    QCoro::Task<bool> saveIdSelectedProxy(qint64 id);
    QCoro::Task<std::optional<qint64>> getIdSelectedProxy();

    // Local proxies.
    std::optional<QString> selectedProxySource() const;
    QCoro::Task<bool> saveSelectedProxySource(QString source);
    std::optional<qint64> idSelectedLocalProxy() const;
    QCoro::Task<bool> saveIdSelectedLocalProxy(qint64 id);
    QCoro::Task<bool> removeIdSelectedLocalProxy();
    // Empty text reads as none.
    QCoro::Task<std::optional<QString>> getLocalProxySecret(QString key);
    QCoro::Task<bool> saveLocalProxySecret(QString key, QString password);
    QCoro::Task<bool> removeLocalProxySecret(QString key);

    // Language, settings, theme.
    QString localization() const;
    QCoro::Task<bool> saveLocalization(QString languageCode);
    bool flagPushNotification() const;
    QCoro::Task<bool> saveFlagPushNotification(bool value);
    QString protocol() const;
    QCoro::Task<bool> saveProtocol(QString protocol);
    std::pair<bool, bool> getIsDarkMode() const;  // (dark mode, follow the system)

    // Developer settings. Absent keys read as their defaults (the mock
    // endpoint's address, user name and password come from the build
    // configuration). A mock password that earlier versions kept in clear is
    // used and at once stored encrypted.
    QCoro::Task<DebugSettingsModel> debugSettings();
    // Starts the seven writes together and waits for all of them; when any
    // was not stored, throws std::runtime_error("Developer settings were not
    // saved") (the writes that succeeded stay).
    QCoro::Task<void> saveDebugSettings(DebugSettingsModel settings);
    std::optional<QString> debugServerFlavor() const;
    QCoro::Task<bool> saveDebugServerFlavor(QString flavor);

private:
    PrefEntry<std::optional<qint64>, PrefPart::plain> selectedProxy() const;

    std::shared_ptr<JsonPreferenceStore> m_store;
    std::shared_ptr<EncryptedPreferences> m_encrypted;
};
