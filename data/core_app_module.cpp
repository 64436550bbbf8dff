/*
 * Opens the preference store, either from a file in a caller-named data directory or as the
 * process-wide instance when none is named, and holds the given or default key store.
 */
#include "data/core_app_module.h"

#include <QDir>

#include "data/storage/preference/json_preference_store.h"
#include "data/storage/preference/keychain_secret_key_store.h"

CoreAppModule::CoreAppModule(DataStorageLocation location)
    : m_dataDirectory(std::move(location.dataDirectory)),
      m_keyStore(location.keyStore ? std::move(location.keyStore) : KeychainSecretKeyStore::createDefault()) {}

QCoro::Task<std::shared_ptr<JsonPreferenceStore>> CoreAppModule::prefs() const {
    // A named directory opens its file here without awaiting; only an empty one awaits the shared
    // instance below.
    if (!m_dataDirectory.isEmpty())
        co_return JsonPreferenceStore::open(QDir(m_dataDirectory).filePath(QStringLiteral("preferences.json")));
    auto opening = JsonPreferenceStore::instance();
    co_return co_await std::move(opening);
}
