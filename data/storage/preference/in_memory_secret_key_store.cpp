/*
 * Keeps the key in memory: reads report notFound until a write, then found with a copy; writes
 * always succeed.
 */
#include "data/storage/preference/in_memory_secret_key_store.h"

QCoro::Task<SecretKeyStore::ReadResult> InMemorySecretKeyStore::readKey() {
    if (!m_key) co_return ReadResult{Status::notFound, {}};
    co_return ReadResult{Status::found, QByteArray(*m_key)};
}

QCoro::Task<bool> InMemorySecretKeyStore::writeKey(QByteArray key) {
    m_key = std::move(key);
    co_return true;
}
