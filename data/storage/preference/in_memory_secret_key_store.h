#pragma once

#include <optional>

#include "data/storage/preference/secret_key_store.h"

// A SecretKeyStore that lives in memory, for tests and for runs without a
// keychain. Can play an unavailable store, or one that refuses writes.
class InMemorySecretKeyStore : public SecretKeyStore {
public:
    QCoro::Task<ReadResult> readKey() override;
    QCoro::Task<bool> writeKey(QByteArray key) override;

    void setAvailable(bool available) { m_available = available; }
    void setWritable(bool writable) { m_writable = writable; }
    const std::optional<QByteArray> &storedKey() const { return m_key; }
    void setStoredKey(std::optional<QByteArray> key) { m_key = std::move(key); }
    int readCount() const { return m_reads; }
    int writeCount() const { return m_writes; }

private:
    std::optional<QByteArray> m_key;
    bool m_available = true;
    bool m_writable = true;
    int m_reads = 0;
    int m_writes = 0;
};
