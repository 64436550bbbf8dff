/*
 * Stores secret texts AES-encrypted inside a JsonPreferenceStore and keeps the key in a
 * SecretKeyStore. Each public operation first takes a turn of m_queue. Then resolveKey fetches or
 * creates the key, asks the key store only on its first call, and may switch all entries to an
 * in-memory store; only after that is the target store picked through entriesStore. write and
 * removeEntry change the entries synchronously inside the turn and release it before awaiting
 * commit. read follows the value's index entry to its IV and throws EncryptedValueError on any
 * inconsistency.
 */
#include "data/storage/preference/encrypted_preferences.h"

#include <QRegularExpression>

#include "data/storage/preference/aes_ctr_cipher.h"
#include "data/storage/preference/encrypted_value_error.h"
#include "data/storage/preference/json_preference_store.h"
#include "data/storage/preference/secret_key_store.h"
#include "shared/log.h"

namespace {
const QString kEncryptedPreferencesTag = QStringLiteral("Preferences");

// Yields none for empty text as well as for text that is not strict base64, so an empty name or
// value never counts as ciphertext or IV.
std::optional<QByteArray> decodeBase64(const QString &text) {
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.isEmpty()) return std::nullopt;
    return *decoded;
}

std::optional<qsizetype> parsePosition(const std::optional<QString> &text) {
    // Anchored, one to nine digits: no sign, spaces or empty text are accepted, and the result
    // always fits qsizetype; "007" parses as 7.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!text || !digits.match(*text).hasMatch()) return std::nullopt;
    return text->toLongLong();
}

// Index entries are named by a ciphertext (base64 of whole AES blocks) and
// hold a decimal position.
bool looksLikeIndexEntry(const QString &name, const std::optional<QString> &value) {
    if (!parsePosition(value)) return false;
    const auto bytes = decodeBase64(name);
    // Ciphertext is padded, so its length is a nonzero multiple of the block size; any other name
    // is an ordinary preference.
    return bytes && !bytes->isEmpty() && bytes->size() % AesCtrCipher::blockSize == 0;
}
}  // namespace

EncryptedPreferences::EncryptedPreferences(std::shared_ptr<JsonPreferenceStore> plain,
                                           std::shared_ptr<SecretKeyStore> keyStore)
    : m_plain(std::move(plain)), m_keyStore(std::move(keyStore)) {}

// Once the keychain is found missing, all reads and changes go to the memory store, and entries in
// the file are neither seen nor changed.
const std::shared_ptr<JsonPreferenceStore> &EncryptedPreferences::entriesStore() const {
    return m_volatile ? m_volatileEntries : m_plain;
}

JsonPreferenceStore &EncryptedPreferences::entries() const { return *entriesStore(); }

std::optional<QString> EncryptedPreferences::legacyPlainText(const QString &key) const {
    const auto text = m_plain->getString(key);
    // The text counts as encrypted when it names an index entry in the plain store, that is, when
    // it is a ciphertext whose own key holds a position.
    if (!text || text->isEmpty() || looksLikeIndexEntry(*text, m_plain->getString(*text))) return std::nullopt;
    return text;
}

void EncryptedPreferences::useVolatileEntries() {
    // Runs once: a second call keeps the memory store and its entries and logs nothing.
    if (m_volatile) return;
    m_volatile = true;
    m_volatileEntries = JsonPreferenceStore::inMemory();
    Log::w(QStringLiteral("No keychain is available: passwords and tokens are kept in memory for this session only "
                          "and are not saved"),
           kEncryptedPreferencesTag);
}

// Note: every `co_return` below hands out a copy on purpose. QCoro 0.8's
// promise moves from a non-const lvalue that is co_returned, which would
// empty the cached key.
QCoro::Task<std::optional<QByteArray>> EncryptedPreferences::resolveKey(bool create) {
    // Holds a strong reference so the object outlives each co_await below.
    auto self = shared_from_this();
    if (self->m_key) co_return std::optional<QByteArray>(self->m_key);
    if (!self->m_keyStoreAsked) {
        const auto answer = co_await self->m_keyStore->readKey();
        self->m_keyStoreAsked = true;
        // Only unavailable means no keychain; notFound means the keychain works but holds no key
        // yet.
        const bool keychainAnswered = answer.status != SecretKeyStore::Status::unavailable;

        // A key left in the plain store by an earlier version: every stored
        // value was encrypted with it. Move it into the keychain and only
        // then drop the plain copy.
        if (const auto legacyText = self->m_plain->getString(legacyKeyKey)) {
            const auto legacy = decodeBase64(*legacyText);
            // The legacy key takes precedence over a key in the keychain, because the stored
            // values were encrypted with it; it is used even when the keychain did not answer, and
            // the file then stays in use.
            if (legacy && legacy->size() == AesCtrCipher::keySize) {
                self->m_key = *legacy;
                // The plain copy is removed only after the keychain write succeeded, so a failed
                // write never loses the key.
                if (keychainAnswered && co_await self->m_keyStore->writeKey(*legacy)) {
                    if (!co_await self->m_plain->remove(legacyKeyKey))
                        Log::w(QStringLiteral("The old key entry could not be removed from the preference file"),
                               kEncryptedPreferencesTag);
                } else {
                    Log::w(QStringLiteral("The old key entry could not be moved into the keychain; it stays in "
                                          "the preference file for now"),
                           kEncryptedPreferencesTag);
                }
                co_return std::optional<QByteArray>(self->m_key);
            }
            Log::w(QStringLiteral("The old key entry in the preference file is malformed and is ignored"),
                   kEncryptedPreferencesTag);
        }

        if (answer.status == SecretKeyStore::Status::found) {
            if (answer.key.size() == AesCtrCipher::keySize) {
                self->m_key = answer.key;
                co_return std::optional<QByteArray>(self->m_key);
            }
            Log::w(QStringLiteral("The key in the keychain has the wrong size and is ignored"),
                   kEncryptedPreferencesTag);
        }
        // No usable key and no keychain: later entries go to memory, so nothing encrypted under a
        // key that cannot be kept reaches the file.
        if (!keychainAnswered) self->useVolatileEntries();
    }
    // Reads and removals never create a key; after the first call only m_key is checked and the
    // keychain is not asked again.
    if (!create) co_return std::nullopt;

    const QByteArray key = AesCtrCipher::randomBytes(AesCtrCipher::keySize);
    // In memory mode the new key is not offered to the keychain; a failed keychain write switches
    // to memory, so values under an unsaved key never reach the file.
    if (!self->m_volatile && !co_await self->m_keyStore->writeKey(key)) self->useVolatileEntries();
    self->m_key = key;
    co_return std::optional<QByteArray>(self->m_key);
}

void EncryptedPreferences::dropIndexAndIv(const QString &key) {
    auto &store = entries();
    const auto value = store.getString(key);
    if (!value || value->isEmpty()) return;
    // The value under key is the ciphertext, and its index entry is stored under that text.
    const auto position = parsePosition(store.getString(*value));
    if (!position) return;  // not an encrypted value (a plain text of an earlier version)
    store.erase(*value);
    auto ivs = store.getStringList(ivListKey).value_or(QStringList());
    // A position past the end leaves the list as it is; the index entry is already gone.
    if (*position >= ivs.size()) return;
    ivs.removeAt(*position);
    store.putStringList(ivListKey, ivs);
    // Later positions shift down by one so each index entry still points at its own IV: with IVs
    // [a, b, c] and position 1 dropped, the list becomes [a, c] and an entry holding "2" becomes
    // "1".
    for (const auto &name : store.keys()) {
        const auto entryValue = store.getString(name);
        if (!looksLikeIndexEntry(name, entryValue)) continue;
        const auto entryPosition = *parsePosition(entryValue);
        if (entryPosition > *position) store.putString(name, QString::number(entryPosition - 1));
    }
}

QCoro::Task<bool> EncryptedPreferences::write(QString key, QString value) {
    // Rejected before taking a turn, so nothing in the store changes.
    if (value.isEmpty()) co_return false;
    auto self = shared_from_this();
    std::shared_ptr<JsonPreferenceStore> store;
    {
        // Every change of the entries happens synchronously inside the turn;
        // the file write after it may join the writes of later turns.
        const auto turn = co_await self->m_queue.lock();
        // With create set to true a key is always returned, so the dereference below holds.
        const auto aesKey = co_await self->resolveKey(true);
        // Picked after resolveKey, which may have just switched to the memory store.
        store = self->entriesStore();
        // The old IV is dropped first, so the new one is appended at the end: three IVs with the
        // old value at 0 become two, then three, and the new index entry holds "2".
        self->dropIndexAndIv(key);

        const QByteArray iv = AesCtrCipher::randomBytes(AesCtrCipher::blockSize);
        const QString ciphertext = QString::fromLatin1(AesCtrCipher::encrypt(*aesKey, iv, value.toUtf8()).toBase64());
        auto ivs = store->getStringList(ivListKey).value_or(QStringList());
        ivs.append(QString::fromLatin1(iv.toBase64()));
        store->putStringList(ivListKey, ivs);
        store->putString(ciphertext, QString::number(ivs.size() - 1));
        store->putString(key, ciphertext);
    }
    // The turn is released by now; the store captured inside the turn is the one committed.
    co_return co_await store->commit();
}

QCoro::Task<QString> EncryptedPreferences::read(QString key) {
    auto self = shared_from_this();
    // The turn is held until the value is decrypted, so no write can renumber the IV list in
    // between.
    const auto turn = co_await self->m_queue.lock();
    const auto aesKey = co_await self->resolveKey(false);
    const auto &store = self->entries();
    // An absent key yields empty text even when no key exists.
    if (!store.contains(key)) co_return QString();
    const auto value = store.getString(key);
    if (!value) throw EncryptedValueError("the stored value is not an encrypted text");
    const auto position = parsePosition(store.getString(*value));
    if (!position) throw EncryptedValueError("the encrypted value has no valid index entry");
    const auto ivs = store.getStringList(ivListKey).value_or(QStringList());
    if (*position >= ivs.size()) throw EncryptedValueError("the encrypted value's IV position is out of range");
    const auto iv = decodeBase64(ivs.at(*position));
    if (!iv || iv->size() != AesCtrCipher::blockSize)
        throw EncryptedValueError("the encrypted value's IV is malformed");
    const auto ciphertext = decodeBase64(*value);
    if (!ciphertext) throw EncryptedValueError("the encrypted value is not base64");
    // Checked last, so a malformed entry reports its own error before the missing key.
    if (!aesKey) throw EncryptedValueError("no key is available to decrypt the value");
    co_return QString::fromUtf8(AesCtrCipher::decrypt(*aesKey, *iv, *ciphertext));
}

QCoro::Task<bool> EncryptedPreferences::removeEntry(QString key, bool absentIsRemoved) {
    auto self = shared_from_this();
    std::shared_ptr<JsonPreferenceStore> store;
    {
        const auto turn = co_await self->m_queue.lock();
        // Awaited only for its effect: it may switch to the memory store before the store is
        // picked.
        co_await self->resolveKey(false);
        store = self->entriesStore();
        // Returning here leaves the block and releases the turn; nothing changed, so no commit is
        // needed.
        if (!store->contains(key)) co_return absentIsRemoved;
        self->dropIndexAndIv(key);
        store->erase(key);
    }
    co_return co_await store->commit();
}
