/*
 * Keeps each local proxy as a database row and, when the model needs a password, keeps that
 * password in the encrypted preferences under a key built from the row id. Create, update and
 * delete change one store and then the other. When the second change fails, they put the first
 * back, by row re-save, row delete or restoreSecret, before rethrowing. readSecret tells a missing
 * password apart from one whose read throws std::invalid_argument, so undecryptable passwords can
 * still be removed. Coroutines copy the shared pointers to locals before awaiting, so both stores
 * stay alive for the whole call.
 */
#include "data/storage/repositories/local_proxy_repository_impl.h"

#include <exception>
#include <stdexcept>

#include "data/storage/database/app_database.h"
#include "data/storage/preference/app_preferences.h"
#include "data/storage/repositories/local_proxy_mapper.h"
#include "data/storage/repositories/local_proxy_state_error.h"
#include "shared/log.h"

namespace {
const QString kLocalProxyRepositoryImplTag = QStringLiteral("LocalProxyRepository");
const char *const kSecretNotSaved = "Local proxy secret was not saved";
const char *const kSecretNotRemoved = "Local proxy secret was not removed";
const char *const kProxyNotRemoved = "Local proxy was not removed";

// Only a proxy that needs a password rejects an empty one. For any other proxy the password
// argument is accepted and ignored.
void checkPassword(const LocalProxyModel &model, const QString &password) {
    if (model.needsPassword() && password.isEmpty())
        throw std::invalid_argument("Invalid argument (password): must not be empty");
}

LocalProxyStateError notFound(qint64 localId) {
    return LocalProxyStateError("Local proxy " + std::to_string(localId) + " was not found");
}

// The password under `key`, telling "none stored" from "stored but unreadable".
struct StoredSecret {
    std::optional<QString> password;
    bool unreadable = false;
    // An unreadable password counts as existing, so callers still try to remove it.
    bool exists() const { return password.has_value() || unreadable; }
};

// Only std::invalid_argument from the read marks the secret unreadable. Any other exception
// propagates to the caller.
QCoro::Task<StoredSecret> readSecret(std::shared_ptr<AppPreferences> preferences, QString key) {
    StoredSecret secret;
    try {
        secret.password = co_await preferences->getLocalProxySecret(key);
    } catch (const std::invalid_argument &) {
        secret.unreadable = true;
    }
    co_return secret;
}

// Puts the previous state of a password back: the old password, or no
// password at all. Best effort: this runs while another failure is reported.
QCoro::Task<void> restoreSecret(std::shared_ptr<AppPreferences> preferences, QString key,
                                std::optional<QString> previous) {
    // Catching std::exception keeps a failed restore from replacing the failure the caller is
    // about to rethrow.
    try {
        if (previous) {
            if (!co_await preferences->saveLocalProxySecret(key, *previous))
                Log::w(QStringLiteral("A local proxy password could not be restored"), kLocalProxyRepositoryImplTag);
        } else {
            co_await preferences->removeLocalProxySecret(key);  // false when nothing was stored: fine
        }
    } catch (const std::exception &) {
        Log::w(QStringLiteral("A local proxy password could not be restored"), kLocalProxyRepositoryImplTag);
    }
}
}  // namespace

LocalProxyRepositoryImpl::LocalProxyRepositoryImpl(std::shared_ptr<AppDatabase> database,
                                                   std::shared_ptr<AppPreferences> preferences)
    : m_database(std::move(database)), m_preferences(std::move(preferences)) {}

// A proxy that needs a password is listed only when it has a secret id and its password reads back
// as present. Such rows are silently left out. A read that throws ends the whole listing.
QCoro::Task<QList<LocalProxyModel>> LocalProxyRepositoryImpl::fetchAll() {
    auto database = m_database;
    auto preferences = m_preferences;
    QList<LocalProxyModel> result;
    for (const auto &row : database->getAllLocalProxies()) {
        LocalProxyModel model = LocalProxyMapper::toModel(row);
        if (!model.needsPassword()) {
            result.append(model);
        } else if (!model.secretId.isEmpty() && co_await preferences->getLocalProxySecret(model.secretId)) {
            result.append(model);
        }
    }
    co_return result;
}

QCoro::Task<LocalProxyModel> LocalProxyRepositoryImpl::create(LocalProxyModel model, QString password) {
    auto database = m_database;
    auto preferences = m_preferences;
    checkPassword(model, password);
    LocalProxyLocal row = LocalProxyMapper::toRow(model, QString());
    // The first save comes before the key is built from row.id. The row keeps an empty secretId
    // until the password is confirmed stored.
    row.id = 0;  // always a new row: creating never overwrites another proxy
    database->saveLocalProxy(row);
    // Proxies without a password need only the one save and no undo.
    if (!model.needsPassword()) co_return LocalProxyMapper::toModel(row);

    const QString key = LocalProxyModel::secretIdFor(row.id);
    // The exception is kept in an exception_ptr because co_await cannot appear inside a catch
    // handler, and the undo below has to await.
    std::exception_ptr failure;
    try {
        if (!co_await preferences->saveLocalProxySecret(key, password)) throw LocalProxyStateError(kSecretNotSaved);
        row.secretId = key;
        database->saveLocalProxy(row);
        co_return LocalProxyMapper::toModel(row);
    } catch (...) {
        failure = std::current_exception();
    }
    // Undo: the new row goes, and so does whatever part of the password got stored.
    try {
        // A failed delete is only logged, so the original failure still reaches the caller.
        database->deleteLocalProxy(row.id);
    } catch (const std::exception &) {
        Log::w(QStringLiteral("A half-created local proxy could not be removed"), kLocalProxyRepositoryImplTag);
    }
    // With no previous value, restoreSecret removes whatever got stored under the key.
    co_await restoreSecret(preferences, key, std::nullopt);
    std::rethrow_exception(failure);
}

QCoro::Task<LocalProxyModel> LocalProxyRepositoryImpl::update(LocalProxyModel model, QString password) {
    auto database = m_database;
    auto preferences = m_preferences;
    checkPassword(model, password);
    // A missing row throws LocalProxyStateError before either store is touched.
    const auto stored = database->getLocalProxy(model.localId);
    if (!stored) throw notFound(model.localId);

    if (!model.needsPassword()) {
        // An unreadable old password is still removed: nothing needs it any more.
        StoredSecret previous;
        // A proxy that never had a secret id has no old password to read or remove.
        if (!stored->secretId.isEmpty()) previous = co_await readSecret(preferences, stored->secretId);
        LocalProxyLocal row = LocalProxyMapper::toRow(model, QString());
        // The row is saved with an empty secretId before the old password is removed. If removal
        // then fails, the old row is saved back. Only a readable password is written back, since
        // an unreadable one has no known value.
        database->saveLocalProxy(row);
        if (previous.exists() && !co_await preferences->removeLocalProxySecret(stored->secretId)) {
            LocalProxyLocal back = *stored;
            database->saveLocalProxy(back);
            if (previous.password) co_await restoreSecret(preferences, stored->secretId, previous.password);
            throw LocalProxyStateError(kSecretNotRemoved);
        }
        co_return LocalProxyMapper::toModel(row);
    }

    // An existing secret id is reused. Otherwise the key is derived from the stored row's id. For
    // example, row 3 with an empty secretId gets secretIdFor(3).
    const QString key = stored->secretId.isEmpty() ? LocalProxyModel::secretIdFor(stored->id) : stored->secretId;
    std::optional<QString> previous;
    // This reads directly instead of through readSecret. A std::invalid_argument from an
    // undecryptable old password therefore ends the update before either store changes.
    if (!stored->secretId.isEmpty()) previous = co_await preferences->getLocalProxySecret(stored->secretId);
    // On a failed save the previous password is written back, or, when there was none, any partial
    // write under the key is removed.
    if (!co_await preferences->saveLocalProxySecret(key, password)) {
        co_await restoreSecret(preferences, key, previous);
        throw LocalProxyStateError(kSecretNotSaved);
    }
    std::exception_ptr failure;
    try {
        LocalProxyLocal row = LocalProxyMapper::toRow(model, key);
        database->saveLocalProxy(row);
        co_return LocalProxyMapper::toModel(row);
    } catch (...) {
        failure = std::current_exception();
    }
    // The row save failed after the new password was stored, so the previous password is put back
    // before rethrowing.
    co_await restoreSecret(preferences, key, previous);
    std::rethrow_exception(failure);
}

QCoro::Task<void> LocalProxyRepositoryImpl::deleteProxy(qint64 localId) {
    auto database = m_database;
    auto preferences = m_preferences;
    const auto row = database->getLocalProxy(localId);
    // An unknown id is not an error: deleting a missing proxy does nothing.
    if (!row) co_return;

    std::optional<QString> previous;
    if (!row->secretId.isEmpty()) {
        // A password that is missing needs no removal; one that cannot be
        // decrypted is removed all the same, so the proxy can still be deleted.
        const StoredSecret secret = co_await readSecret(preferences, row->secretId);
        previous = secret.password;
        // The password goes first. If removing it fails, the row is still intact and only a
        // readable password needs restoring.
        if (secret.exists() && !co_await preferences->removeLocalProxySecret(row->secretId)) {
            if (previous) co_await restoreSecret(preferences, row->secretId, previous);
            throw LocalProxyStateError(kSecretNotRemoved);
        }
    }

    bool removed = false;
    std::exception_ptr failure;
    try {
        // The exception is captured rather than handled here, because the restore below must
        // co_await.
        removed = database->deleteLocalProxy(localId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (removed) co_return;
    // When the row survives, its readable password is stored again so the two stores still agree.
    if (previous) co_await restoreSecret(preferences, row->secretId, previous);
    if (failure) std::rethrow_exception(failure);
    // When deleteLocalProxy returns false without throwing and no readable password was held, the
    // call ends without an error.
    if (previous) throw LocalProxyStateError(kProxyNotRemoved);
}

QCoro::Task<std::optional<QString>> LocalProxyRepositoryImpl::fetchPassword(QString secretId) {
    // Any std::invalid_argument from an undecryptable password reaches the caller, since
    // readSecret is not used here.
    return m_preferences->getLocalProxySecret(std::move(secretId));
}

QCoro::Task<LocalProxyModel> LocalProxyRepositoryImpl::updateEgressIdentity(QString countryCode, qint64 localId,
                                                                            QString publicIp) {
    // Only publicIp and countryCode change, and a missing row throws LocalProxyStateError.
    auto row = m_database->getLocalProxy(localId);
    if (!row) throw notFound(localId);
    row->publicIp = publicIp;
    row->countryCode = countryCode;
    m_database->saveLocalProxy(*row);
    co_return LocalProxyMapper::toModel(*row);
}

QCoro::Task<std::optional<qint64>> LocalProxyRepositoryImpl::fetchSelectedId() {
    co_return m_preferences->idSelectedLocalProxy();
}

QCoro::Task<void> LocalProxyRepositoryImpl::saveSelectedId(std::optional<qint64> localId) {
    auto preferences = m_preferences;
    // No id removes the key rather than storing a value, so a later fetch reads none.
    if (localId)
        co_await preferences->saveIdSelectedLocalProxy(*localId);
    else
        co_await preferences->removeIdSelectedLocalProxy();
}

QCoro::Task<std::optional<SelectedProxySource>> LocalProxyRepositoryImpl::fetchSelectedSource() {
    const auto stored = m_preferences->selectedProxySource();
    // An absent key reads as none. Otherwise the stored text is decoded from the form
    // saveSelectedSource writes.
    if (!stored) co_return std::nullopt;
    co_return selectedProxySourceFromStoredName(*stored);
}

QCoro::Task<void> LocalProxyRepositoryImpl::saveSelectedSource(SelectedProxySource source) {
    auto preferences = m_preferences;
    // The source is stored as its enumName text, the same form fetchSelectedSource decodes.
    co_await preferences->saveSelectedProxySource(enumName(source));
}
