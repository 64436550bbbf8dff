/*
 * Keeps the key as binary data in the system keychain through QtKeychain, under a fixed service
 * and entry name. Each operation creates a job, and runJob starts it and waits for its finished
 * signal up to a time-out. A time-out, or any error other than a missing entry, makes a read
 * report unavailable and a write or delete yield false.
 */
#include "data/storage/preference/keychain_secret_key_store.h"

#include <QCoroSignal>
#include <chrono>
#include <memory>
#include <qt6keychain/keychain.h>

#include "shared/log.h"
#include "shared/time_scale.h"

namespace {
const QString kKeychainTag = QStringLiteral("Keychain");

struct DeleteLater {
    void operator()(QObject *object) const { object->deleteLater(); }
};
template <typename JobType>
using JobPtr = std::unique_ptr<JobType, DeleteLater>;

// Starts the job and waits for it; false on time-out. A job that has not
// finished in time is left to delete itself once it does.
template <typename JobType>
QCoro::Task<bool> runJob(JobPtr<JobType> &job, qint64 timeoutMs) {
    // Auto-delete is off so the job outlives its finished signal and its error can still be read;
    // the insecure fallback is off so the key is stored only in the keychain.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->start();
    const auto finished =
        co_await qCoro(job.get(), &QKeychain::Job::finished, std::chrono::milliseconds(TimeScale::ms(timeoutMs)));
    if (!finished) {
        // Ownership passes to the job itself: the caller's pointer goes away, and the job deletes
        // itself once it finishes.
        JobType *running = job.release();
        QObject::connect(running, &QKeychain::Job::finished, running, &QObject::deleteLater);
        Log::w(QStringLiteral("The keychain did not answer in time"), kKeychainTag);
        co_return false;
    }
    co_return true;
}
}  // namespace

KeychainSecretKeyStore::KeychainSecretKeyStore(QString service, QString key, qint64 timeoutMs)
    : m_service(std::move(service)), m_key(std::move(key)), m_timeoutMs(timeoutMs) {}

std::shared_ptr<KeychainSecretKeyStore> KeychainSecretKeyStore::createDefault() {
    // Fixed service and entry names identify the key in the keychain.
    return std::make_shared<KeychainSecretKeyStore>(QStringLiteral("Tavrinor"), QStringLiteral("preferences-aes-key"));
}

QCoro::Task<SecretKeyStore::ReadResult> KeychainSecretKeyStore::readKey() {
    JobPtr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(m_service));
    job->setKey(m_key);
    if (!co_await runJob(job, m_timeoutMs)) co_return ReadResult{Status::unavailable, {}};
    switch (job->error()) {
        case QKeychain::NoError:
            co_return ReadResult{Status::found, job->binaryData()};
        case QKeychain::EntryNotFound:
            co_return ReadResult{Status::notFound, {}};
        default:
            // Every other error is treated like a keychain that did not answer.
            Log::w(QStringLiteral("The keychain could not be read: ") + job->errorString(), kKeychainTag);
            co_return ReadResult{Status::unavailable, {}};
    }
}

QCoro::Task<bool> KeychainSecretKeyStore::writeKey(QByteArray key) {
    JobPtr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(m_service));
    job->setKey(m_key);
    job->setBinaryData(key);
    if (!co_await runJob(job, m_timeoutMs)) co_return false;
    if (job->error() != QKeychain::NoError) {
        Log::w(QStringLiteral("The keychain could not be written: ") + job->errorString(), kKeychainTag);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> KeychainSecretKeyStore::deleteKey() {
    JobPtr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(m_service));
    job->setKey(m_key);
    if (!co_await runJob(job, m_timeoutMs)) co_return false;
    // A missing entry counts as deleted.
    co_return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
}
