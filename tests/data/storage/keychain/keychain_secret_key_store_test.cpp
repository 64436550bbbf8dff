/*
 * Runs KeychainSecretKeyStore and AppPreferences against a real keyring when one is present, and
 * against a session bus with no keyring otherwise; each test skips in the setting it does not
 * cover. With a keyring, a key written by one store object must be readable by a fresh object for
 * the same service. Preferences reopened from the same file must also still decrypt their tokens.
 * Without a keyring, secrets are kept in memory, a single warning is logged, and nothing secret is
 * written to the preferences file.
 */
#include "data/storage/preference/keychain_secret_key_store.h"

#include <QUuid>
#include <gtest/gtest.h>

#include "data/storage/preference/aes_ctr_cipher.h"
#include "data/storage/preference/app_preferences.h"
#include "data/storage/preference/encrypted_preferences.h"
#include "data/storage/preference/json_preference_store.h"
#include "data/storage/storage_test_support.h"
#include "support/test_support.h"

namespace {

// These run twice from CTest: once inside a D-Bus session with gnome-keyring
// (run_under_keyring.sh sets TAVRINOR_KEYRING_READY) and once with a session
// bus address that leads nowhere.
bool keyringReady() { return qEnvironmentVariableIsSet("TAVRINOR_KEYRING_READY"); }

// A macro rather than a function because GTEST_SKIP returns from the test body it appears in; the
// reason comes from the skip-reason environment variable when it is set.
#define REQUIRE_KEYRING()                                                                             \
    if (!keyringReady()) {                                                                            \
        const QString why = qEnvironmentVariable("TAVRINOR_KEYRING_SKIP", "not run under a keyring"); \
        GTEST_SKIP() << why.toStdString();                                                            \
    }

// A fresh random service name for each test keeps entries from earlier runs or other tests from
// being read or deleted.
QString uniqueService() { return QStringLiteral("TavrinorTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

TEST(KeyringTest, StoresReadsAndDeletesTheKey) {
    REQUIRE_KEYRING();
    const QString service = uniqueService();
    KeychainSecretKeyStore store(service, QStringLiteral("preferences-aes-key"), 20000);
    // A service never written before must read as notFound, not as an error.
    EXPECT_EQ(test::await(store.readKey()).status, SecretKeyStore::Status::notFound);
    const QByteArray key = AesCtrCipher::randomBytes(32);
    ASSERT_TRUE(test::await(store.writeKey(key)));

    // A second object with the same service and account shows the key lives in the keyring, not in
    // the first object.
    KeychainSecretKeyStore again(service, QStringLiteral("preferences-aes-key"), 20000);
    const auto read = test::await(again.readKey());
    EXPECT_EQ(read.status, SecretKeyStore::Status::found);
    EXPECT_EQ(read.key, key);  // binary bytes, zeros included, survive

    // Deleting through one object is seen by the other, and it leaves the keyring without the
    // test's entry.
    EXPECT_TRUE(test::await(again.deleteKey()));
    EXPECT_EQ(test::await(store.readKey()).status, SecretKeyStore::Status::notFound);
}

TEST(KeyringTest, PreferencesKeepTheirKeyInTheKeyringAcrossRestarts) {
    REQUIRE_KEYRING();
    const QString service = uniqueService();
    storage_test::PreferenceFolder folder;
    // Each call builds a new store object for the same service, standing in for the keychain of a
    // separate run of the app.
    const auto keychain = [&] { return std::make_shared<KeychainSecretKeyStore>(service, QStringLiteral("k"), 20000); };
    {
        AppPreferences prefs(JsonPreferenceStore::open(folder.filePath()), keychain());
        ASSERT_TRUE(test::await(prefs.saveAccessToken(QStringLiteral("keyring-token"))));
        // isVolatile false means the encrypted store got a persistent key, not a memory-only one.
        EXPECT_FALSE(prefs.encryptedStore()->isVolatile());
    }
    AppPreferences restarted(JsonPreferenceStore::open(folder.filePath()), keychain());
    EXPECT_EQ(test::await(restarted.accessToken()), QStringLiteral("keyring-token"));
    // The token was written only in encrypted form, so its text must not appear in the file.
    EXPECT_FALSE(folder.fileText().contains("keyring-token"));
    // Removes the key this test put in the keyring.
    EXPECT_TRUE(test::await(keychain()->deleteKey()));
}

TEST(KeychainUnavailableTest, SecretsStayInMemoryWithOneWarning) {
    // Runs only in the setting without a keyring, the reverse of REQUIRE_KEYRING.
    if (keyringReady()) GTEST_SKIP() << "a keyring is running";
    storage_test::PreferenceFolder folder;
    AppPreferences prefs(JsonPreferenceStore::open(folder.filePath()),
                         std::make_shared<KeychainSecretKeyStore>(uniqueService(), QStringLiteral("k"), 5000));
    // The count is taken before the saves because the log history may already hold such entries;
    // two secret saves must add exactly one warning.
    const int before = storage_test::countLogged(QStringLiteral("No keychain is available"));
    ASSERT_TRUE(test::await(prefs.saveAccessToken(QStringLiteral("memory-token"))));
    ASSERT_TRUE(test::await(prefs.saveRefreshToken(QStringLiteral("memory-refresh"))));
    EXPECT_EQ(test::await(prefs.accessToken()), QStringLiteral("memory-token"));
    EXPECT_TRUE(prefs.encryptedStore()->isVolatile());
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("No keychain is available")), before + 1);
    // A plain save makes the file get written, so the checks below see what it holds; neither the
    // access token's name nor randomKey may appear in it.
    ASSERT_TRUE(test::await(prefs.saveProtocol(QStringLiteral("SOCKS5"))));
    EXPECT_FALSE(folder.fileText().contains("TavrinorAccessToken"));
    EXPECT_FALSE(folder.fileText().contains("randomKey"));
}

}  // namespace
