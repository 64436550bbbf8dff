/*
 * Tests AppPreferences, which keeps plain settings in a JSON preference file and secrets encrypted
 * through EncryptedPreferences with a key held by a SecretKeyStore. The fixture pairs a real
 * JsonPreferenceStore in a temporary folder with a FakeSecretKeyStore that outlives reopen(), so a
 * reopen acts like an app restart that finds both the file and the keychain key. The tests check
 * stored names and defaults, and that secret text reaches neither the file nor the log. They also
 * cover values written by an earlier version, which keys sign-out removes per the Keys table,
 * debug settings, and the process-wide store PreferenceStoreHelper opens.
 */
#include "data/storage/preference/app_preferences.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/storage/preference/aes_ctr_cipher.h"
#include "data/storage/preference/encrypted_preferences.h"
#include "data/storage/fake_secret_key_store.h"
#include "data/storage/preference/json_preference_store.h"
#include "data/storage/preference/preference_store_helper.h"
#include "data/storage/storage_test_support.h"
#include "support/test_support.h"

namespace {

using Keys = AppPreferences::Keys;
using storage_test::PreferenceFolder;

class AppPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    // AppPreferences holds the store, so it is released first; the store is then opened from the
    // file again, so reads after a reopen reflect only what was written to disk.
    void reopen() {
        prefs.reset();
        store.reset();
        store = JsonPreferenceStore::open(folder.filePath());
        prefs = std::make_shared<AppPreferences>(store, keys);
    }
    // A key other than the one in use under which none of the stored values
    // named here decrypts. Values are padded but not authenticated, so about
    // one random key in 256 turns a value into garbage with valid padding;
    // picking the key keeps the test about the unreadable case.
    QByteArray keyNoneDecryptsUnder(const QList<QString> &names) const {
        // Candidates are keys of keySize bytes all set to one letter, tried from 'a' to 'z'; the
        // first under which every named value fails to decrypt is returned, and otherwise the next
        // letter is tried.
        for (char fill = 'a'; fill <= 'z'; ++fill) {
            const QByteArray candidate(AesCtrCipher::keySize, fill);
            const bool anyDecrypts = std::any_of(names.begin(), names.end(), [&](const QString &name) {
                // Each encrypted value is stored as Base64 text, and the store also holds an entry
                // named by that text whose value is the index of its IV in the IV list.
                const QString ciphertext = store->getString(name).value_or(QString());
                // A missing index entry reads as an empty string, which toLongLong turns into 0.
                const qsizetype position = store->getString(ciphertext).value_or(QString()).toLongLong();
                const QByteArray iv = QByteArray::fromBase64(store->getStringList(EncryptedPreferences::ivListKey)
                                                                 .value_or(QStringList())
                                                                 .value(position)
                                                                 .toLatin1());
                // If decrypt returns at all, the padding checked out under this candidate, so the
                // candidate is rejected; a std::invalid_argument means the value did not decrypt.
                try {
                    AesCtrCipher::decrypt(candidate, iv, QByteArray::fromBase64(ciphertext.toLatin1()));
                    return true;
                } catch (const std::invalid_argument &) {
                    return false;
                }
            });
            if (!anyDecrypts) return candidate;
        }
        // Reaching the end marks the test failed, but a key is still returned so the caller can go
        // on.
        ADD_FAILURE() << "no key found under which the values do not decrypt";
        return QByteArray(AesCtrCipher::keySize, 'x');
    }

    // Lets test bodies write await(...) for any task type without naming test::await.
    template <typename T>
    T await(QCoro::Task<T> task) {
        return test::await(std::move(task));
    }

    PreferenceFolder folder;
    // Lives in the fixture and is not rebuilt by reopen(), so the keychain keeps its key across
    // reopens just as a real keychain outlives the app.
    std::shared_ptr<FakeSecretKeyStore> keys = std::make_shared<FakeSecretKeyStore>();
    std::shared_ptr<JsonPreferenceStore> store;
    std::shared_ptr<AppPreferences> prefs;
};

// getIsDarkMode gives the dark-mode and system-mode flags as a pair, both false here; protocol
// falls back to HTTP(S), and secret reads give empty text or an empty optional when nothing is
// stored.
TEST_F(AppPreferencesTest, AFreshStoreReadsTheDefaults) {
    EXPECT_EQ(prefs->emailUser(), QString());
    EXPECT_EQ(prefs->sessionState(), std::nullopt);
    EXPECT_FALSE(prefs->isAcceptTerms());
    EXPECT_EQ(await(prefs->getIdSelectedProxy()), std::nullopt);
    EXPECT_EQ(prefs->selectedProxySource(), std::nullopt);
    EXPECT_EQ(prefs->idSelectedLocalProxy(), std::nullopt);
    EXPECT_EQ(prefs->localization(), QString());
    EXPECT_FALSE(prefs->flagPushNotification());
    EXPECT_EQ(prefs->protocol(), QStringLiteral("HTTP(S)"));
    EXPECT_EQ(prefs->getIsDarkMode(), std::make_pair(false, false));
    EXPECT_EQ(prefs->debugServerFlavor(), std::nullopt);
    EXPECT_EQ(await(prefs->accessToken()), QString());
    EXPECT_EQ(await(prefs->refreshToken()), QString());
    EXPECT_EQ(await(prefs->passwordUser()), QString());
    EXPECT_EQ(await(prefs->getLocalProxySecret(QStringLiteral("TavrinorLocalProxySecret:1"))), std::nullopt);
}

// Values are read back through the raw store under literal names after a reopen, which pins each
// stored name; dark mode is written directly under its stored name.
TEST_F(AppPreferencesTest, PlainValuesAreStoredUnderTheirKeys) {
    EXPECT_TRUE(await(prefs->saveSessionState(QStringLiteral("guest"))));
    EXPECT_TRUE(await(prefs->saveIsAcceptTerms()));
    EXPECT_TRUE(await(prefs->saveSelectedProxySource(QStringLiteral("local"))));
    EXPECT_TRUE(await(prefs->saveIdSelectedLocalProxy(7)));
    EXPECT_TRUE(await(prefs->saveLocalization(QStringLiteral("ru"))));
    EXPECT_TRUE(await(prefs->saveFlagPushNotification(true)));
    EXPECT_TRUE(await(prefs->saveProtocol(QStringLiteral("SOCKS5"))));
    EXPECT_TRUE(await(prefs->saveDebugServerFlavor(QStringLiteral("develop"))));
    EXPECT_TRUE(await(store->setBool(Keys::isDarkMode.storedName(), true)));
    reopen();
    EXPECT_EQ(store->getString(QStringLiteral("TavrinorSessionState")), QStringLiteral("guest"));
    EXPECT_EQ(store->getBool(QStringLiteral("TavrinorIsAcceptTerms")), true);
    EXPECT_EQ(store->getString(QStringLiteral("TavrinorSelectedProxySource")), QStringLiteral("local"));
    EXPECT_EQ(store->getInt(QStringLiteral("TavrinorIdSelectedLocalProxy")), 7);
    EXPECT_EQ(store->getString(QStringLiteral("TavrinorLocalization")), QStringLiteral("ru"));
    EXPECT_EQ(store->getBool(QStringLiteral("TavrinorPushNotification")), true);
    EXPECT_EQ(store->getString(QStringLiteral("TavrinorProtocol")), QStringLiteral("SOCKS5"));
    EXPECT_EQ(store->getString(QStringLiteral("TavrinorDebugServerFlavor")), QStringLiteral("develop"));
    EXPECT_EQ(prefs->sessionState(), QStringLiteral("guest"));
    EXPECT_TRUE(prefs->isAcceptTerms());
    EXPECT_EQ(prefs->idSelectedLocalProxy(), 7);
    EXPECT_EQ(prefs->getIsDarkMode(), std::make_pair(true, false));
    // Removing the local proxy selection makes it read as absent again, not as 0.
    EXPECT_TRUE(await(prefs->removeIdSelectedLocalProxy()));
    EXPECT_EQ(prefs->idSelectedLocalProxy(), std::nullopt);
}

TEST_F(AppPreferencesTest, SecretsAreEncryptedUnderTheirKeys) {
    EXPECT_TRUE(await(prefs->saveAccessToken(QStringLiteral("access-secret"))));
    EXPECT_TRUE(await(prefs->saveRefreshToken(QStringLiteral("refresh-secret"))));
    EXPECT_TRUE(await(prefs->savePassword(QStringLiteral("password-secret"))));
    EXPECT_TRUE(await(prefs->saveNewPassword(QStringLiteral("new-password-secret"))));
    EXPECT_TRUE(await(
        prefs->saveLocalProxySecret(QStringLiteral("TavrinorLocalProxySecret:3"), QStringLiteral("proxy-secret"))));
    // After the reopen, the new AppPreferences decrypts with the key the fake keychain still
    // holds.
    reopen();
    EXPECT_EQ(await(prefs->accessToken()), QStringLiteral("access-secret"));
    EXPECT_EQ(await(prefs->refreshToken()), QStringLiteral("refresh-secret"));
    EXPECT_EQ(await(prefs->passwordUser()), QStringLiteral("password-secret"));
    EXPECT_EQ(await(prefs->getLocalProxySecret(QStringLiteral("TavrinorLocalProxySecret:3"))),
              QStringLiteral("proxy-secret"));
    // legacyPlainText reports a clear-text value under a secret's name; none may exist after
    // encrypted saves.
    for (const auto &key : {Keys::accessToken.storedName(), Keys::refreshToken.storedName(),
                            Keys::passwordUser.storedName(), Keys::newPasswordUser.storedName()}) {
        EXPECT_TRUE(prefs->encryptedStore()->legacyPlainText(key) == std::nullopt) << key.toStdString();
    }
    // The raw file must not contain the text of any secret saved above.
    const QByteArray file = folder.fileText();
    for (const char *secret :
         {"access-secret", "refresh-secret", "password-secret", "new-password-secret", "proxy-secret"})
        EXPECT_FALSE(file.contains(secret)) << secret;
    // The first removal returns true and the second, with nothing left, returns false; other
    // secrets stay readable.
    EXPECT_TRUE(await(prefs->removeLocalProxySecret(QStringLiteral("TavrinorLocalProxySecret:3"))));
    EXPECT_FALSE(await(prefs->removeLocalProxySecret(QStringLiteral("TavrinorLocalProxySecret:3"))));
    EXPECT_EQ(await(prefs->accessToken()), QStringLiteral("access-secret"));
}

TEST_F(AppPreferencesTest, AnEmptyAccessTokenIsRefusedAndTheOldOneStays) {
    ASSERT_TRUE(await(prefs->saveAccessToken(QStringLiteral("old-token"))));
    // An empty token is refused with false and leaves the stored one in place.
    EXPECT_FALSE(await(prefs->saveAccessToken(QString())));
    EXPECT_EQ(await(prefs->accessToken()), QStringLiteral("old-token"));
}

TEST_F(AppPreferencesTest, AnUndecryptableAccessTokenReadsEmptyAndIsRemoved) {
    ASSERT_TRUE(await(prefs->saveAccessToken(QStringLiteral("old-token"))));
    ASSERT_TRUE(await(prefs->saveRefreshToken(QStringLiteral("old-refresh"))));
    // Another key than the one used.
    keys->setStoredKey(keyNoneDecryptsUnder({Keys::accessToken.storedName(), Keys::refreshToken.storedName()}));
    // Reopening makes the preferences use the replaced key from the fake keychain.
    reopen();
    // An access token that no longer decrypts reads as empty, and its entry is deleted from the
    // store.
    EXPECT_EQ(await(prefs->accessToken()), QString());
    EXPECT_FALSE(store->contains(Keys::accessToken.storedName()));
    // Only the access token recovers; other reads report the failure.
    EXPECT_THROW(await(prefs->refreshToken()), std::invalid_argument);
}

TEST_F(AppPreferencesTest, LoginInformationStoresThePasswordThenTheEmail) {
    // The password is stored encrypted and the e-mail in clear, and both read back.
    EXPECT_TRUE(await(prefs->saveLoginInformation(QStringLiteral("a@b.c"), QStringLiteral("pw-1"))));
    EXPECT_EQ(prefs->emailUser(), QStringLiteral("a@b.c"));
    EXPECT_EQ(await(prefs->passwordUser()), QStringLiteral("pw-1"));
    // An empty password is not stored, the e-mail is.
    EXPECT_FALSE(await(prefs->saveLoginInformation(QStringLiteral("x@y.z"), QString())));
    EXPECT_EQ(prefs->emailUser(), QStringLiteral("x@y.z"));
    EXPECT_EQ(await(prefs->passwordUser()), QStringLiteral("pw-1"));
}

TEST_F(AppPreferencesTest, TheSelectedProxyIsKeptPerUser) {
    struct Case {
        QString email;
        QString key;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("TavrinorIdSelectedProxy")},
        {QStringLiteral("   "), QStringLiteral("TavrinorIdSelectedProxy")},
        {QStringLiteral(" User@X.Com "), QStringLiteral("TavrinorIdSelectedProxy:user@x.com")},
    };
    // Each case saves a new id, 101 then 102 then 103, so a read cannot pass by finding the
    // previous case's value.
    qint64 id = 100;
    for (const auto &c : cases) {
        ASSERT_TRUE(await(store->setString(Keys::emailUser.storedName(), c.email)));
        EXPECT_EQ(prefs->selectedProxyKey(), c.key);
        EXPECT_TRUE(await(prefs->saveIdSelectedProxy(++id)));
        EXPECT_EQ(store->getInt(c.key), id);
        EXPECT_EQ(await(prefs->getIdSelectedProxy()), id);
    }
}

TEST_F(AppPreferencesTest, ABareSelectionOfAnEarlierVersionMovesToTheUserOnce) {
    // A value under the bare key, as an earlier version stored it, with an e-mail present.
    ASSERT_TRUE(await(store->setInt(Keys::idSelectedProxy.storedName(), 42)));
    ASSERT_TRUE(await(store->setString(Keys::emailUser.storedName(), QStringLiteral(" User@X.Com "))));
    // The first read returns the bare value, copies it to the per-user key and deletes the bare
    // key; after the reopen the value comes from the per-user key alone.
    EXPECT_EQ(await(prefs->getIdSelectedProxy()), 42);
    EXPECT_EQ(store->getInt(QStringLiteral("TavrinorIdSelectedProxy:user@x.com")), 42);
    EXPECT_FALSE(store->contains(Keys::idSelectedProxy.storedName()));
    reopen();
    EXPECT_EQ(await(prefs->getIdSelectedProxy()), 42);
}

TEST_F(AppPreferencesTest, ABareSelectionStaysWhenTheMoveCannotBeSaved) {
    ASSERT_TRUE(await(store->setInt(Keys::idSelectedProxy.storedName(), 42)));
    ASSERT_TRUE(await(store->setString(Keys::emailUser.storedName(), QStringLiteral("user@x.com"))));
    // With writes failing, the move cannot be saved, so the read still answers 42 and the bare key
    // is kept rather than lost.
    folder.breakWrites();
    EXPECT_EQ(await(prefs->getIdSelectedProxy()), 42);
    EXPECT_TRUE(store->contains(Keys::idSelectedProxy.storedName()));
    // Writes are restored before the fixture tears down.
    folder.repairWrites();
}

TEST_F(AppPreferencesTest, ClearingUserDataRemovesOnlyTokensAndTheBareSelection) {
    ASSERT_TRUE(await(prefs->saveLoginInformation(QStringLiteral("user@x.com"), QStringLiteral("pw"))));
    ASSERT_TRUE(await(prefs->saveAccessToken(QStringLiteral("access"))));
    ASSERT_TRUE(await(prefs->saveRefreshToken(QStringLiteral("refresh"))));
    ASSERT_TRUE(await(prefs->saveIdSelectedProxy(5)));
    // A bare selection of 4 sits next to the per-user one of 5, so sign-out can be seen removing
    // one and keeping the other.
    ASSERT_TRUE(await(store->setInt(Keys::idSelectedProxy.storedName(), 4)));
    ASSERT_TRUE(await(prefs->saveSessionState(QStringLiteral("authenticated"))));
    ASSERT_TRUE(await(prefs->saveLocalProxySecret(QStringLiteral("TavrinorLocalProxySecret:1"), QStringLiteral("lp"))));

    await(prefs->clearCurrentUserData());
    reopen();

    struct Row {
        QString key;
        bool kept;
    };
    // Each row names a key and whether sign-out keeps it: tokens and the bare selection go, while
    // the per-user selection, e-mail, password, session state and local proxy secret stay.
    const Row table[] = {
        {Keys::accessToken.storedName(), false},     {Keys::refreshToken.storedName(), false},
        {Keys::idSelectedProxy.storedName(), false}, {QStringLiteral("TavrinorIdSelectedProxy:user@x.com"), true},
        {Keys::emailUser.storedName(), true},        {Keys::passwordUser.storedName(), true},
        {Keys::sessionState.storedName(), true},     {QStringLiteral("TavrinorLocalProxySecret:1"), true},
    };
    for (const auto &row : table) EXPECT_EQ(store->contains(row.key), row.kept) << row.key.toStdString();
    EXPECT_EQ(await(prefs->passwordUser()), QStringLiteral("pw"));
    EXPECT_EQ(await(prefs->getLocalProxySecret(QStringLiteral("TavrinorLocalProxySecret:1"))), QStringLiteral("lp"));
    // Four encrypted values were saved and two removed, so two IV entries remain, one per
    // surviving secret.
    EXPECT_EQ(store->getStringList(EncryptedPreferences::ivListKey)->size(), 2);
}

TEST_F(AppPreferencesTest, RemovingThePasswordLeavesTheEmailAndOtherSecrets) {
    ASSERT_TRUE(await(prefs->saveLoginInformation(QStringLiteral("user@x.com"), QStringLiteral("pw"))));
    ASSERT_TRUE(await(prefs->saveNewPassword(QStringLiteral("new-pw"))));
    ASSERT_TRUE(await(prefs->saveAccessToken(QStringLiteral("access"))));

    // Removing the password also removes the new password but keeps the e-mail and the access
    // token, so one IV is left, the access token's.
    EXPECT_TRUE(await(prefs->removePasswordUser()));
    reopen();
    EXPECT_FALSE(store->contains(Keys::passwordUser.storedName()));
    EXPECT_FALSE(store->contains(Keys::newPasswordUser.storedName()));
    EXPECT_EQ(await(prefs->passwordUser()), QString());
    EXPECT_EQ(prefs->emailUser(), QStringLiteral("user@x.com"));
    EXPECT_EQ(await(prefs->accessToken()), QStringLiteral("access"));
    EXPECT_EQ(store->getStringList(EncryptedPreferences::ivListKey)->size(), 1);

    // Nothing left to remove is no failure; a removal that cannot be saved is.
    EXPECT_TRUE(await(prefs->removePasswordUser()));
    ASSERT_TRUE(await(prefs->savePassword(QStringLiteral("pw"))));
    folder.breakWrites();
    // With writes failing, a removal that has something to remove reports false.
    EXPECT_FALSE(await(prefs->removePasswordUser()));
    folder.repairWrites();
}

TEST_F(AppPreferencesTest, SigningOutRemovesExactlyTheKeysTheTableMarks) {
    // Every row of the key table gets a value: encrypted rows go through the encrypted store, all
    // others are written as plain strings.
    for (const PrefKeyRow &key : Keys::all) {
        const QString name = QLatin1String(key.name);
        const QString value = QStringLiteral("value of ") + name;
        const bool stored = key.part == PrefPart::encrypted ? await(prefs->encryptedStore()->write(name, value))
                                                            : await(store->setString(name, value));
        ASSERT_TRUE(stored) << key.name;
    }
    await(prefs->clearCurrentUserData());
    reopen();
    // After sign-out a key is present exactly when its row says keep, and kept encrypted values
    // must still decrypt to what was written.
    for (const PrefKeyRow &key : Keys::all) {
        const QString name = QLatin1String(key.name);
        const bool kept = key.onSignOut == OnSignOut::keep;
        EXPECT_EQ(store->contains(name), kept) << key.name;
        if (kept && key.part == PrefPart::encrypted) {
            EXPECT_EQ(await(prefs->encryptedStore()->read(name)), QStringLiteral("value of ") + name) << key.name;
        }
    }
}

TEST_F(AppPreferencesTest, AFileOfAnEarlierVersionReadsThroughTheTable) {
    QFile file(folder.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"TavrinorEmailUser": "old@x.com", "TavrinorSessionState": "guest",
        "TavrinorIsAcceptTerms": true, "TavrinorIdSelectedProxy:old@x.com": 12,
        "TavrinorSelectedProxySource": "local", "TavrinorIdSelectedLocalProxy": 3,
        "TavrinorLocalization": "ru", "TavrinorPushNotification": true, "TavrinorProtocol": "SOCKS5",
        "TavrinorIsDarkMode": true, "TavrinorIsSystemMode": true, "TavrinorDebugIsEnabled": true,
        "TavrinorDebugUseMockEndpoint": true, "TavrinorDebugMockIp": "10.0.0.1", "TavrinorDebugMockPortHttp": 81,
        "TavrinorDebugMockPortSocks5": 1081, "TavrinorDebugMockUsername": "dev",
        "TavrinorDebugMockPassword": "dev-pw", "TavrinorDebugServerFlavor": "develop"})");
    file.close();
    reopen();
    EXPECT_EQ(prefs->emailUser(), QStringLiteral("old@x.com"));
    EXPECT_EQ(prefs->sessionState(), QStringLiteral("guest"));
    EXPECT_TRUE(prefs->isAcceptTerms());
    EXPECT_EQ(await(prefs->getIdSelectedProxy()), 12);
    EXPECT_EQ(prefs->selectedProxySource(), QStringLiteral("local"));
    EXPECT_EQ(prefs->idSelectedLocalProxy(), 3);
    EXPECT_EQ(prefs->localization(), QStringLiteral("ru"));
    EXPECT_TRUE(prefs->flagPushNotification());
    EXPECT_EQ(prefs->protocol(), QStringLiteral("SOCKS5"));
    // Both the dark-mode and system-mode flags are true in the file, so the pair reads (true,
    // true).
    EXPECT_EQ(prefs->getIsDarkMode(), std::make_pair(true, true));
    EXPECT_EQ(await(prefs->debugSettings()), (DebugSettingsModel{true, true, QStringLiteral("10.0.0.1"), 81, 1081,
                                                                 QStringLiteral("dev"), QStringLiteral("dev-pw")}));
    EXPECT_EQ(prefs->debugServerFlavor(), QStringLiteral("develop"));
}

TEST_F(AppPreferencesTest, AFamilyKeyIsStoredUnderItsOwnNameInItsKeysPart) {
    // at() forms a family member by appending the suffix after a colon, and the member is stored
    // in its family's part: the proxy secret is encrypted, the selection is plain.
    EXPECT_TRUE(await(prefs->set(Keys::localProxySecret.at(QStringLiteral("7")), QStringLiteral("family-secret"))));
    EXPECT_TRUE(await(prefs->set(Keys::idSelectedProxy.at(QStringLiteral("a@b.c")), 9)));
    reopen();
    EXPECT_EQ(await(prefs->getLocalProxySecret(QStringLiteral("TavrinorLocalProxySecret:7"))),
              QStringLiteral("family-secret"));
    EXPECT_FALSE(folder.fileText().contains("family-secret"));
    EXPECT_EQ(store->getInt(QStringLiteral("TavrinorIdSelectedProxy:a@b.c")), 9);
    // The bare family key and a member are separate entries, so the bare one is absent while the
    // member reads 9.
    EXPECT_EQ(prefs->get(Keys::idSelectedProxy), std::nullopt);
    EXPECT_EQ(prefs->get(Keys::idSelectedProxy.at(QStringLiteral("a@b.c"))), 9);
}

TEST_F(AppPreferencesTest, InMemoryPreferencesWorkWithoutAnyFile) {
    // createInMemory needs no folder, and its plain store has an empty path.
    auto memory = AppPreferences::createInMemory();
    EXPECT_TRUE(await(memory->saveAccessToken(QStringLiteral("t"))));
    EXPECT_EQ(await(memory->accessToken()), QStringLiteral("t"));
    EXPECT_TRUE(memory->plainStore()->path().isEmpty());
}

TEST_F(AppPreferencesTest, NoSecretReachesTheLog) {
    // With the keychain unavailable, secrets take the memory-only path, which logs a warning, so
    // that output is searched too.
    keys->setAvailable(false);
    reopen();
    ASSERT_TRUE(await(prefs->saveAccessToken(QStringLiteral("log-probe-access"))));
    ASSERT_TRUE(await(prefs->saveLoginInformation(QStringLiteral("u@x.com"), QStringLiteral("log-probe-password"))));
    await(prefs->clearCurrentUserData());
    // The whole log text is searched for the prefix shared by every secret saved here.
    const QString logged = storage_test::loggedText();
    EXPECT_FALSE(logged.contains(QStringLiteral("log-probe")));
}

}  // namespace

namespace {

TEST_F(AppPreferencesTest, DebugSettingsHaveTheirDefaultsOnAFreshStore) {
    // On a fresh store, the mock endpoint address, user name and password come from these
    // environment variables, and the two ports use fixed defaults.
    test::ScopedEnv ip("TAVRINOR_MOCK_ENDPOINT_IP", QStringLiteral("127.0.0.9"));
    test::ScopedEnv user("TAVRINOR_MOCK_ENDPOINT_USERNAME", QStringLiteral("mock-user"));
    test::ScopedEnv password("TAVRINOR_MOCK_ENDPOINT_PASSWORD", QStringLiteral("mock-pass"));
    const auto settings = await(prefs->debugSettings());
    EXPECT_EQ(settings, (DebugSettingsModel{false, false, QStringLiteral("127.0.0.9"), 63072, 63073,
                                            QStringLiteral("mock-user"), QStringLiteral("mock-pass")}));
}

TEST_F(AppPreferencesTest, DebugSettingsRoundTripWithAnEncryptedPassword) {
    const DebugSettingsModel settings{
        true, true, QStringLiteral("10.1.1.1"), 1080, 1081, QStringLiteral("dev"), QStringLiteral("dev-secret")};
    // The mock password is encrypted, so the file must not contain it after the reopen.
    await(prefs->saveDebugSettings(settings));
    reopen();
    EXPECT_EQ(await(prefs->debugSettings()), settings);
    EXPECT_FALSE(folder.fileText().contains("dev-secret"));
}

TEST_F(AppPreferencesTest, AMockPasswordKeptInClearByAnEarlierVersionIsUsedAndEncrypted) {
    // The mock password is put in clear under its stored name, as an earlier version kept it.
    ASSERT_TRUE(await(store->setString(Keys::debugMockPassword.storedName(), QStringLiteral("old-clear-password"))));
    // Reading the debug settings returns the clear value and rewrites it encrypted, so the clear
    // text is gone from the file at once and the value still reads after a reopen.
    EXPECT_EQ(await(prefs->debugSettings()).mockPassword, QStringLiteral("old-clear-password"));
    EXPECT_FALSE(folder.fileText().contains("old-clear-password"));
    reopen();
    EXPECT_EQ(await(prefs->debugSettings()).mockPassword, QStringLiteral("old-clear-password"));
}

}  // namespace

namespace {

TEST(PreferenceStoreHelperTest, TheProcessWideStoreIsOpenedOnceUnderTheDataDirectory) {
    QTemporaryDir dataHome;
    // XDG_DATA_HOME points the data directory at a temporary folder for this test.
    test::ScopedEnv env("XDG_DATA_HOME", dataHome.path());
    test::await(PreferenceStoreHelper::init());
    test::await(PreferenceStoreHelper::initRegistrationForm());
    // instance() must return the one store opened by init(), AppPreferences::create must use it,
    // and its preferences.json must lie under the temporary data home.
    const auto first = test::await(JsonPreferenceStore::instance());
    const auto prefs = test::await(AppPreferences::create());
    EXPECT_EQ(prefs->plainStore(), first);
    EXPECT_EQ(test::await(JsonPreferenceStore::instance()), first);
    EXPECT_TRUE(first->path().startsWith(dataHome.path()));
    EXPECT_TRUE(first->path().endsWith(QStringLiteral("/preferences.json")));
}

}  // namespace
