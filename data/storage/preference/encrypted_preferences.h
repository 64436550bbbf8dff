#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "data/storage/preference/async_mutex.h"

class JsonPreferenceStore;
class SecretKeyStore;

// The encrypted part of the preference store. Its entries live in the plain
// store:
//   "randomKeyList"        list of base64 IVs (16 random bytes each)
//   <application key>      base64 of the AES-256-CTR ciphertext (PKCS#7 padded UTF-8)
//   <that base64 text>     decimal position of the value's IV in "randomKeyList"
// The AES key lives in the SecretKeyStore, never in the plain store; a key
// left under "randomKey" by earlier versions is moved there.
//
// Overwriting or removing a value also drops its old index entry and IV; the
// later index entries are renumbered so that every entry keeps its own IV.
// Operations take turns (one queue), because each rewrites the shared IV list
// around asynchronous keychain waits.
//
// When no keychain answers, the key is made for this run only and the
// encrypted entries of this run are held in memory, never written to the
// file (one warning is logged); entries already in the file stay untouched.
class EncryptedPreferences : public std::enable_shared_from_this<EncryptedPreferences> {
public:
    static inline const QString ivListKey = QStringLiteral("randomKeyList");
    static inline const QString legacyKeyKey = QStringLiteral("randomKey");

    EncryptedPreferences(std::shared_ptr<JsonPreferenceStore> plain, std::shared_ptr<SecretKeyStore> keyStore);

    // Empty text yields false and leaves an earlier value in place.
    QCoro::Task<bool> write(QString key, QString value);
    // Empty text when no value is stored; throws EncryptedValueError when the
    // stored value cannot be decrypted.
    QCoro::Task<QString> read(QString key);
    // False when no value is stored under the key.
    QCoro::Task<bool> remove(QString key) { return removeEntry(std::move(key), false); }
    // True once no value is stored under the key, also when there was none.
    QCoro::Task<bool> removeIfPresent(QString key) { return removeEntry(std::move(key), true); }

    // The text under `key` in the plain store when it is not an encrypted
    // value (a value that earlier versions kept in clear), else none.
    std::optional<QString> legacyPlainText(const QString &key) const;
    // True once the keychain was found missing and secrets live in memory.
    bool isVolatile() const { return m_volatile; }

private:
    QCoro::Task<bool> removeEntry(QString key, bool absentIsRemoved);
    QCoro::Task<std::optional<QByteArray>> resolveKey(bool create);
    void useVolatileEntries();
    const std::shared_ptr<JsonPreferenceStore> &entriesStore() const;
    JsonPreferenceStore &entries() const;
    // Drops the index entry and IV of the value under `key` (the value entry stays).
    void dropIndexAndIv(const QString &key);

    std::shared_ptr<JsonPreferenceStore> m_plain;
    std::shared_ptr<JsonPreferenceStore> m_volatileEntries;
    std::shared_ptr<SecretKeyStore> m_keyStore;
    AsyncMutex m_queue;
    std::optional<QByteArray> m_key;
    bool m_keyStoreAsked = false;
    bool m_volatile = false;
};
