#include "data/storage/preference/in_memory_secret_key_store.h"

#include <QCoroTimer>
#include <chrono>

QCoro::Task<SecretKeyStore::ReadResult> InMemorySecretKeyStore::readKey() {
    ++m_reads;
    // Answer on a later event-loop turn, as a real keychain does.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!m_available) co_return ReadResult{Status::unavailable, {}};
    if (!m_key) co_return ReadResult{Status::notFound, {}};
    co_return ReadResult{Status::found, *m_key};
}

QCoro::Task<bool> InMemorySecretKeyStore::writeKey(QByteArray key) {
    ++m_writes;
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!m_available || !m_writable) co_return false;
    m_key = std::move(key);
    co_return true;
}
