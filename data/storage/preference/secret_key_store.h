#pragma once

#include <QByteArray>
#include <QCoroTask>

// The operating system's protected per-user store, as far as the preference
// store needs it: one binary key under a fixed name.
class SecretKeyStore {
public:
    enum class Status {
        found,        // the key was read
        notFound,     // the store answered and holds no key
        unavailable,  // no store answered (no service, access refused, time-out)
    };
    struct ReadResult {
        Status status = Status::unavailable;
        QByteArray key;  // only with `found`
    };

    virtual ~SecretKeyStore() = default;
    virtual QCoro::Task<ReadResult> readKey() = 0;
    // True when the store confirmed the write.
    virtual QCoro::Task<bool> writeKey(QByteArray key) = 0;
};
