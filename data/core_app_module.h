#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

class JsonPreferenceStore;
class SecretKeyStore;

// Where the data layer keeps what it stores: the preference file and the
// local database under one data directory, the preferences' encryption key in
// a protected key store. The defaults are the client's own; tests and tools
// name others.
struct DataStorageLocation {
    QString dataDirectory;                     // empty: the application data directory
    std::shared_ptr<SecretKeyStore> keyStore;  // none: the system keychain
};

// Provides the key-value preference store and the key store of its encrypted part.
class CoreAppModule {
public:
    explicit CoreAppModule(DataStorageLocation location = {});

    // "preferences.json" in the data directory; for the application data
    // directory the process-wide store. An unreadable file is kept aside and
    // the store starts empty (JsonPreferenceStore).
    QCoro::Task<std::shared_ptr<JsonPreferenceStore>> prefs() const;
    const std::shared_ptr<SecretKeyStore> &secretKeyStore() const { return m_keyStore; }

private:
    QString m_dataDirectory;
    std::shared_ptr<SecretKeyStore> m_keyStore;
};
