#pragma once

#include <QCoroTimer>
#include <chrono>
#include <optional>

#include "data/storage/preference/secret_key_store.h"

// A keychain for tests: answers on a later event-loop turn as a real one
// does, can play an unavailable keychain or one that refuses writes, and
// shows the key it holds and how often it was asked.
class FakeSecretKeyStore : public SecretKeyStore {
public:
    QCoro::Task<ReadResult> readKey() override {
        ++m_reads;
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!m_available) co_return ReadResult{Status::unavailable, {}};
        if (!m_key) co_return ReadResult{Status::notFound, {}};
        co_return ReadResult{Status::found, QByteArray(*m_key)};
    }
    QCoro::Task<bool> writeKey(QByteArray key) override {
        ++m_writes;
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!m_available || !m_writable) co_return false;
        m_key = std::move(key);
        co_return true;
    }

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
