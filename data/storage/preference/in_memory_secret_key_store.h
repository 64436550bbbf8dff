#pragma once

#include <optional>

#include "data/storage/preference/secret_key_store.h"

// A SecretKeyStore that lives in memory: the key is made for this process
// only (preferences that never touch the disk or the keychain).
class InMemorySecretKeyStore : public SecretKeyStore {
public:
    QCoro::Task<ReadResult> readKey() override;
    QCoro::Task<bool> writeKey(QByteArray key) override;

private:
    std::optional<QByteArray> m_key;
};
