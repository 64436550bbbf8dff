#pragma once

#include <QString>

#include "data/storage/preference/secret_key_store.h"

// SecretKeyStore over QtKeychain (Secret Service on Linux, Credential Manager
// on Windows). The insecure fallback (a plain file) is off: without a keychain
// service every call reports the store as unavailable.
class KeychainSecretKeyStore : public SecretKeyStore {
public:
    // `timeoutMs` bounds each keychain call (scaled through TimeScale); it is
    // generous because the keychain may first ask the user to unlock it.
    KeychainSecretKeyStore(QString service, QString key, qint64 timeoutMs = 60000);

    // The store the client uses: service "Tavrinor", key "preferences-aes-key".
    static std::shared_ptr<KeychainSecretKeyStore> createDefault();

    QCoro::Task<ReadResult> readKey() override;
    QCoro::Task<bool> writeKey(QByteArray key) override;
    // Deletes the key (tests clean up with it). True when deleted or absent.
    QCoro::Task<bool> deleteKey();

private:
    QString m_service;
    QString m_key;
    qint64 m_timeoutMs;
};
