#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "domain/entities/debug_settings_model.h"

class JsonPreferenceStore;
class EncryptedPreferences;
class SecretKeyStore;

// The typed facade over the client's preferences: a plain part (the JSON
// preference store) and an encrypted part whose entries live inside it.
// Plain reads are synchronous; every other operation is asynchronous. Write
// results are true once the value is stored.
//
// Every coroutine here keeps the stores it uses alive itself, so the facade
// may go away while one of its operations is still waiting.
class AppPreferences {
public:
    // Keys of the application (the names are part of the stored format).
    struct Keys {
        static inline const QString emailUser = QStringLiteral("TavrinorEmailUser");
        static inline const QString passwordUser = QStringLiteral("TavrinorPasswordUser");
        static inline const QString accessToken = QStringLiteral("TavrinorAccessToken");
        static inline const QString refreshToken = QStringLiteral("TavrinorRefreshToken");
        static inline const QString newPasswordUser = QStringLiteral("TavrinorNewPasswordUser");
        static inline const QString sessionState = QStringLiteral("TavrinorSessionState");
        static inline const QString isAcceptTerms = QStringLiteral("TavrinorIsAcceptTerms");
        static inline const QString idSelectedProxy = QStringLiteral("TavrinorIdSelectedProxy");
        static inline const QString selectedProxySource = QStringLiteral("TavrinorSelectedProxySource");
        static inline const QString idSelectedLocalProxy = QStringLiteral("TavrinorIdSelectedLocalProxy");
        static inline const QString localProxySecretPrefix = QStringLiteral("TavrinorLocalProxySecret:");
        static inline const QString localization = QStringLiteral("TavrinorLocalization");
        static inline const QString pushNotification = QStringLiteral("TavrinorPushNotification");
        static inline const QString protocol = QStringLiteral("TavrinorProtocol");
        static inline const QString isDarkMode = QStringLiteral("TavrinorIsDarkMode");
        static inline const QString isSystemMode = QStringLiteral("TavrinorIsSystemMode");
        static inline const QString debugIsEnabled = QStringLiteral("TavrinorDebugIsEnabled");
        static inline const QString debugUseMockEndpoint = QStringLiteral("TavrinorDebugUseMockEndpoint");
        static inline const QString debugMockIp = QStringLiteral("TavrinorDebugMockIp");
        static inline const QString debugMockPortHttp = QStringLiteral("TavrinorDebugMockPortHttp");
        static inline const QString debugMockPortSocks5 = QStringLiteral("TavrinorDebugMockPortSocks5");
        static inline const QString debugMockUsername = QStringLiteral("TavrinorDebugMockUsername");
        static inline const QString debugMockPassword = QStringLiteral("TavrinorDebugMockPassword");
        static inline const QString debugServerFlavor = QStringLiteral("TavrinorDebugServerFlavor");
    };
    static inline const QString defaultProtocol = QStringLiteral("HTTP(S)");
    static constexpr qint64 defaultMockPortHttp = 63072;
    static constexpr qint64 defaultMockPortSocks5 = 63073;

    AppPreferences(std::shared_ptr<JsonPreferenceStore> store, std::shared_ptr<SecretKeyStore> keyStore);
    ~AppPreferences();

    // The client's own preferences: the process-wide preference file, key in the keychain.
    static QCoro::Task<std::shared_ptr<AppPreferences>> create();
    // Preferences that live in memory only, with an in-memory key store (tests, tools).
    static std::shared_ptr<AppPreferences> createInMemory();

    const std::shared_ptr<JsonPreferenceStore> &plainStore() const { return m_store; }
    const std::shared_ptr<EncryptedPreferences> &encryptedStore() const { return m_encrypted; }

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
    // Sign-out: removes both tokens and the bare selected-proxy key.
    QCoro::Task<void> clearCurrentUserData();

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
    // Starts the seven writes together and waits for all of them.
    QCoro::Task<void> saveDebugSettings(DebugSettingsModel settings);
    std::optional<QString> debugServerFlavor() const;
    QCoro::Task<bool> saveDebugServerFlavor(QString flavor);

private:
    std::shared_ptr<JsonPreferenceStore> m_store;
    std::shared_ptr<EncryptedPreferences> m_encrypted;
};
