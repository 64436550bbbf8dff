/*
 * Checks EncryptedPreferences running over a JsonPreferenceStore and a FakeSecretKeyStore. Each
 * name holds base64 ciphertext, and that ciphertext is itself a key whose value is a decimal
 * position into the IV list under kList. The AES key lives only in the key store. The fixture's
 * reopen builds both layers again on the same file and key store, so each test can show what
 * really persists. The tests cover per-value IVs, removal, overwriting, queued concurrent calls,
 * damaged entries, moving a clear key out of the file, and an in-memory mode used when the
 * keychain is absent or refuses writes.
 */
#include "data/storage/preference/encrypted_preferences.h"

#include <gtest/gtest.h>

#include "data/storage/preference/aes_ctr_cipher.h"
#include "data/storage/preference/encrypted_value_error.h"
#include "data/storage/fake_secret_key_store.h"
#include "data/storage/preference/json_preference_store.h"
#include "data/storage/storage_test_support.h"
#include "support/test_support.h"

namespace {

using storage_test::PreferenceFolder;

const QString kList = QStringLiteral("randomKeyList");

class EncryptedPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }

    // encrypted holds a shared pointer to plain, so it is released first; only then does resetting
    // plain destroy the old store. That store saves unwritten changes when destroyed, so the new
    // store reads a complete file.
    void reopen() {
        encrypted.reset();
        plain.reset();
        plain = JsonPreferenceStore::open(folder.filePath());
        encrypted = std::make_shared<EncryptedPreferences>(plain, keys);
    }
    bool write(const QString &key, const QString &value) { return test::await(encrypted->write(key, value)); }
    QString read(const QString &key) { return test::await(encrypted->read(key)); }
    bool remove(const QString &key) { return test::await(encrypted->remove(key)); }
    // Yields an empty list when the IV list entry is absent.
    QStringList ivs() const { return plain->getStringList(kList).value_or(QStringList()); }

    // Decrypts an entry by hand, following the stored format only.
    QString decryptByHand(const QString &key, const QByteArray &aesKey) const {
        // Follows the chain name → ciphertext → position → IV. The optionals are dereferenced
        // without checks, so it only suits entries known to exist.
        const QString ciphertext = *plain->getString(key);
        const qsizetype position = plain->getString(ciphertext)->toLongLong();
        const QByteArray iv = QByteArray::fromBase64(ivs().at(position).toLatin1());
        return QString::fromUtf8(AesCtrCipher::decrypt(aesKey, iv, QByteArray::fromBase64(ciphertext.toLatin1())));
    }

    PreferenceFolder folder;
    std::shared_ptr<FakeSecretKeyStore> keys = std::make_shared<FakeSecretKeyStore>();
    std::shared_ptr<JsonPreferenceStore> plain;
    std::shared_ptr<EncryptedPreferences> encrypted;
};

TEST_F(EncryptedPreferencesTest, WritesTheDocumentedEntryFormat) {
    // The first write makes the AES key and stores it in the key store.
    ASSERT_TRUE(write(QStringLiteral("TavrinorAccessToken"), QStringLiteral("token-value-1")));
    ASSERT_TRUE(keys->storedKey().has_value());
    EXPECT_EQ(keys->storedKey()->size(), 32);

    ASSERT_EQ(ivs().size(), 1);
    EXPECT_EQ(QByteArray::fromBase64(ivs().first().toLatin1()).size(), 16);
    // "token-value-1" is 13 UTF-8 bytes. Padding brings it to 16, and base64 needs ceil(16/3) = 6
    // groups of 4, which is 24 characters.
    const QString ciphertext = *plain->getString(QStringLiteral("TavrinorAccessToken"));
    EXPECT_EQ(ciphertext.size(), 24);  // one padded block, base64 with padding
    // The first IV sits at position 0, so the index entry under the ciphertext is "0".
    EXPECT_EQ(plain->getString(ciphertext), QStringLiteral("0"));
    EXPECT_EQ(decryptByHand(QStringLiteral("TavrinorAccessToken"), *keys->storedKey()),
              QStringLiteral("token-value-1"));

    // Neither the value nor the key is in the file.
    const QByteArray file = folder.fileText();
    EXPECT_FALSE(file.contains("token-value-1"));
    EXPECT_FALSE(file.contains(keys->storedKey()->toBase64()));
    // A fresh store never creates the clear-key entry that LegacyKeyTest starts from.
    EXPECT_FALSE(plain->contains(QStringLiteral("randomKey")));

    // After reopen nothing is cached, so the read must fetch the key from the key store and the IV
    // from the file.
    reopen();
    EXPECT_EQ(read(QStringLiteral("TavrinorAccessToken")), QStringLiteral("token-value-1"));
}

// The ciphertext doubles as a key in the same store, so equal ciphertexts for equal text would
// also share one index entry. A distinct IV per write avoids both.
TEST_F(EncryptedPreferencesTest, EveryValueGetsItsOwnIv) {
    ASSERT_TRUE(write(QStringLiteral("a"), QStringLiteral("same")));
    ASSERT_TRUE(write(QStringLiteral("b"), QStringLiteral("same")));
    EXPECT_NE(ivs().at(0), ivs().at(1));
    EXPECT_NE(plain->getString(QStringLiteral("a")), plain->getString(QStringLiteral("b")));
}

TEST_F(EncryptedPreferencesTest, RemovingOneValueLeavesTheOthersReadable) {
    const QStringList names = {"TavrinorAccessToken", "TavrinorRefreshToken", "TavrinorLocalProxySecret:1",
                               "TavrinorLocalProxySecret:2", "TavrinorPasswordUser"};
    for (const auto &name : names) ASSERT_TRUE(write(name, QStringLiteral("secret of ") + name));
    const QString removedCiphertext = *plain->getString(names.at(1));

    EXPECT_TRUE(remove(names.at(1)));
    // Removal drops the name, the index entry keyed by its ciphertext, and its IV. With 5 names, 4
    // IVs remain.
    EXPECT_FALSE(plain->contains(names.at(1)));
    EXPECT_FALSE(plain->contains(removedCiphertext));
    EXPECT_EQ(ivs().size(), names.size() - 1);
    // After reopen the four remaining entries still decrypt, so their positions still point at the
    // right IVs once the list has shrunk.
    reopen();
    for (const auto &name : names) {
        EXPECT_EQ(read(name), name == names.at(1) ? QString() : QStringLiteral("secret of ") + name)
            << name.toStdString();
    }
    // A second removal finds nothing and yields false.
    EXPECT_FALSE(remove(names.at(1)));
}

TEST_F(EncryptedPreferencesTest, OverwritingKeepsTheIvListFromGrowing) {
    ASSERT_TRUE(write(QStringLiteral("other"), QStringLiteral("stays")));
    QString previous;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(write(QStringLiteral("TavrinorAccessToken"), QStringLiteral("token %1").arg(i)));
        if (!previous.isEmpty()) {
            // Each overwrite drops the index entry of the ciphertext it replaces, so no stale keys
            // pile up.
            EXPECT_FALSE(plain->contains(previous));
        }
        previous = *plain->getString(QStringLiteral("TavrinorAccessToken"));
    }
    // One IV for "other" and one for the current token; the four earlier token IVs were dropped.
    EXPECT_EQ(ivs().size(), 2);
    EXPECT_EQ(plain->keys().size(), 5);  // list, two values, two index entries
    EXPECT_EQ(read(QStringLiteral("TavrinorAccessToken")), QStringLiteral("token 4"));
    EXPECT_EQ(read(QStringLiteral("other")), QStringLiteral("stays"));
}

TEST_F(EncryptedPreferencesTest, EmptyTextIsNotWrittenAndKeepsTheEarlierValue) {
    ASSERT_TRUE(write(QStringLiteral("k"), QStringLiteral("old")));
    // An empty string is refused with false, and the stored value stays.
    EXPECT_FALSE(write(QStringLiteral("k"), QString()));
    EXPECT_EQ(read(QStringLiteral("k")), QStringLiteral("old"));
    // A name never written reads as an empty string rather than failing.
    EXPECT_EQ(read(QStringLiteral("absent")), QString());
}

TEST_F(EncryptedPreferencesTest, WritesStartedTogetherTakeTurns) {
    std::vector<QCoro::Task<bool>> writes;
    // All 20 writes and the removal are started before any is awaited, so they queue in this
    // order. Name k(i % 7) ends up with the last value written to it.
    for (int i = 0; i < 20; ++i)
        writes.push_back(encrypted->write(QStringLiteral("k%1").arg(i % 7), QStringLiteral("v%1").arg(i)));
    auto removal = encrypted->remove(QStringLiteral("k0"));
    for (auto &w : writes) EXPECT_TRUE(test::await(std::move(w)));
    // The removal was queued last, so k0 is gone even though it was written three times.
    EXPECT_TRUE(test::await(std::move(removal)));
    EXPECT_EQ(keys->writeCount(), 1);  // one key made, once
    // Seven names minus the removed k0 gives 6 IVs.
    EXPECT_EQ(ivs().size(), 6);
    reopen();
    EXPECT_EQ(read(QStringLiteral("k0")), QString());
    for (int k = 1; k < 7; ++k)
        EXPECT_EQ(read(QStringLiteral("k%1").arg(k)), QStringLiteral("v%1").arg(k + 14 < 20 ? k + 14 : k + 7));
}

TEST_F(EncryptedPreferencesTest, TextRoundTripsAsUtf8AndMalformedBytesBecomeReplacementCharacters) {
    ASSERT_TRUE(write(QStringLiteral("k"), QStringLiteral("пароль ✓ 🔑")));
    EXPECT_EQ(read(QStringLiteral("k")), QStringLiteral("пароль ✓ 🔑"));

    // An entry whose plaintext is not valid UTF-8, laid out by hand.
    const QByteArray iv(16, '\x07');
    // Builds the entry in the stored layout by hand. 0xff never appears in valid UTF-8, so
    // decoding must replace it rather than fail.
    const QString ciphertext = QString::fromLatin1(AesCtrCipher::encrypt(*keys->storedKey(), iv,
                                                                         "a\xff"
                                                                         "b")
                                                       .toBase64());
    auto list = ivs();
    list.append(QString::fromLatin1(iv.toBase64()));
    plain->putStringList(kList, list);
    // list.size() - 1 is the position of the IV just appended.
    plain->putString(ciphertext, QString::number(list.size() - 1));
    plain->putString(QStringLiteral("bad"), ciphertext);
    EXPECT_EQ(read(QStringLiteral("bad")), QStringLiteral("a\uFFFDb"));
}

// Each case first repairs the entry and then breaks one link of the chain. Every read must throw
// EncryptedValueError rather than return text.
TEST_F(EncryptedPreferencesTest, UnreadableEntriesFailWithAnArgumentError) {
    ASSERT_TRUE(write(QStringLiteral("k"), QStringLiteral("value")));
    const QString ciphertext = *plain->getString(QStringLiteral("k"));
    struct Case {
        const char *name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"index entry missing", [&] { plain->erase(ciphertext); }},
        {"index not a number", [&] { plain->putString(ciphertext, QStringLiteral("x")); }},
        {"IV position out of range", [&] { plain->putString(ciphertext, QStringLiteral("5")); }},
        {"IV list missing", [&] { plain->erase(kList); }},
        {"value not text", [&] { test::await(plain->setInt(QStringLiteral("k"), 3)); }},
        // Fixed keys and IV: with a random key the wrong-key plaintext would
        // end in valid padding about once in 256 runs.
        {"encrypted under another key",
         [&] {
             const QString foreign = QString::fromLatin1(
                 AesCtrCipher::encrypt(QByteArray(32, 'y'), QByteArray(16, '\x01'), "value").toBase64());
             plain->putString(QStringLiteral("k"), foreign);
             plain->putString(foreign, QStringLiteral("0"));
             // The key store now holds a different key. reopen creates a new EncryptedPreferences
             // that uses it, and the destroyed store also saves the foreign entries just put.
             keys->setStoredKey(QByteArray(32, 'z'));
             reopen();
         }},
    };
    for (const auto &c : cases) {
        plain->putString(QStringLiteral("k"), ciphertext);
        plain->putString(ciphertext, QStringLiteral("0"));
        // The list is reset to the one IV the last case encrypts under, so its index "0" points at
        // it. The other cases break the chain before any IV is used.
        plain->putStringList(kList, {QString::fromLatin1(QByteArray(16, '\x01').toBase64())});
        c.damage();
        EXPECT_THROW(read(QStringLiteral("k")), EncryptedValueError) << c.name;
    }
}

TEST_F(EncryptedPreferencesTest, AValueWithoutAnyKeyFailsToRead) {
    ASSERT_TRUE(write(QStringLiteral("k"), QStringLiteral("value")));
    // A read with no key anywhere must throw, not yield an empty string.
    keys->setStoredKey(std::nullopt);  // the keychain lost the key
    reopen();
    EXPECT_THROW(read(QStringLiteral("k")), EncryptedValueError);
}

// A store of an earlier version: the key in clear under "randomKey".
class LegacyKeyTest : public EncryptedPreferencesTest {
protected:
    // Lays out two entries under fixed IVs at positions 0 and 1, with the key in base64 under
    // "randomKey". commit writes them to the file, and reopen starts a new EncryptedPreferences
    // from that file.
    void writeLegacyStore() {
        const QByteArray iv1(16, '\x11');
        const QByteArray iv2(16, '\x22');
        const QString c1 = QString::fromLatin1(AesCtrCipher::encrypt(legacyKey, iv1, "legacy token").toBase64());
        const QString c2 = QString::fromLatin1(AesCtrCipher::encrypt(legacyKey, iv2, "legacy password").toBase64());
        plain->putString(QStringLiteral("randomKey"), QString::fromLatin1(legacyKey.toBase64()));
        plain->putStringList(kList, {QString::fromLatin1(iv1.toBase64()), QString::fromLatin1(iv2.toBase64())});
        plain->putString(c1, QStringLiteral("0"));
        plain->putString(c2, QStringLiteral("1"));
        plain->putString(QStringLiteral("TavrinorAccessToken"), c1);
        plain->putString(QStringLiteral("TavrinorPasswordUser"), c2);
        ASSERT_TRUE(test::await(plain->commit()));
        reopen();
    }
    const QByteArray legacyKey =
        QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
};

// After reads, the key sits in the key store and is gone both from memory and from the file.
TEST_F(LegacyKeyTest, KeyIsMovedIntoTheKeychainAndRemovedFromTheFile) {
    writeLegacyStore();
    EXPECT_EQ(read(QStringLiteral("TavrinorAccessToken")), QStringLiteral("legacy token"));
    EXPECT_EQ(read(QStringLiteral("TavrinorPasswordUser")), QStringLiteral("legacy password"));
    EXPECT_EQ(keys->storedKey(), legacyKey);
    EXPECT_FALSE(plain->contains(QStringLiteral("randomKey")));
    // The closing quote makes this match the "randomKey" entry only, not "randomKeyList".
    EXPECT_FALSE(folder.fileText().contains("randomKey\""));
    reopen();
    EXPECT_EQ(read(QStringLiteral("TavrinorPasswordUser")), QStringLiteral("legacy password"));
}

// In both cases reads still work from the key in the file, and the key stays there because it
// could not be moved.
TEST_F(LegacyKeyTest, KeyStaysInTheFileWhileTheKeychainRefusesIt) {
    struct Case {
        const char *name;
        bool available;
        bool writable;
    };
    for (const auto &c : {Case{"no keychain", false, true}, Case{"write refused", true, false}}) {
        keys->setAvailable(c.available);
        keys->setWritable(c.writable);
        // Clearing the stored key makes each case start from an empty keychain. writeLegacyStore
        // then overwrites the same file.
        keys->setStoredKey(std::nullopt);
        writeLegacyStore();
        EXPECT_EQ(read(QStringLiteral("TavrinorAccessToken")), QStringLiteral("legacy token")) << c.name;
        EXPECT_TRUE(plain->contains(QStringLiteral("randomKey"))) << c.name;
        EXPECT_FALSE(keys->storedKey().has_value()) << c.name;
    }
}

TEST_F(EncryptedPreferencesTest, WithoutKeychainSecretsLiveInMemoryForThisRunOnly) {
    ASSERT_TRUE(write(QStringLiteral("persisted"), QStringLiteral("from an earlier run")));
    keys->setAvailable(false);
    reopen();
    // The warning count is taken before the writes, so exactly one warning is expected for two
    // writes.
    const int warningsBefore = storage_test::countLogged(QStringLiteral("No keychain is available"));

    EXPECT_TRUE(write(QStringLiteral("TavrinorAccessToken"), QStringLiteral("volatile-token")));
    EXPECT_TRUE(write(QStringLiteral("TavrinorRefreshToken"), QStringLiteral("volatile-refresh")));
    EXPECT_EQ(read(QStringLiteral("TavrinorAccessToken")), QStringLiteral("volatile-token"));
    EXPECT_TRUE(encrypted->isVolatile());
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("No keychain is available")), warningsBefore + 1);
    // The file is as it was: no new entries, the earlier ones untouched.
    EXPECT_TRUE(test::await(plain->setBool(QStringLiteral("plain"), true)));
    EXPECT_FALSE(folder.fileText().contains("TavrinorAccessToken"));
    EXPECT_TRUE(plain->contains(QStringLiteral("persisted")));
    // The list still holds only the IV of the entry written before the keychain went away.
    EXPECT_EQ(plain->getStringList(kList)->size(), 1);

    // With the keychain back, a fresh instance no longer sees the in-memory token, but the earlier
    // entry still decrypts.
    keys->setAvailable(true);
    reopen();
    EXPECT_EQ(read(QStringLiteral("TavrinorAccessToken")), QString());
    EXPECT_EQ(read(QStringLiteral("persisted")), QStringLiteral("from an earlier run"));
}

TEST_F(EncryptedPreferencesTest, ARefusedKeyWriteAlsoKeepsSecretsInMemory) {
    keys->setWritable(false);
    EXPECT_TRUE(write(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_TRUE(encrypted->isVolatile());
    EXPECT_EQ(read(QStringLiteral("k")), QStringLiteral("v"));
    // The value was kept in memory only, so nothing was put into the plain store.
    EXPECT_FALSE(plain->contains(QStringLiteral("k")));
}

}  // namespace
