/*
 * Opens the fixture's stores from their files and injects database failures. reopen releases the
 * preferences, the plain store and the database first. It then opens a JSON store on the folder's
 * file, wraps it with the in-memory key store, and opens the database in the temporary directory.
 * failDatabase runs the given trigger SQL, and healDatabase drops the trigger named injected.
 */
#include "data/storage/repositories/local_storage_fixture.h"

#include "data/storage/database/local_store_module.h"
#include "data/storage/database/sqlite_database.h"
#include "support/test_support.h"

void LocalStorageFixture::SetUp() { reopen(); }

void LocalStorageFixture::reopen() {
    // AppPreferences wraps the plain store, so it is released first, and all three are cleared
    // before anything is opened again.
    preferences.reset();
    plain.reset();
    database.reset();
    plain = JsonPreferenceStore::open(prefFolder.filePath());
    preferences = std::make_shared<AppPreferences>(plain, keys);
    database = std::make_shared<AppDatabase>(test::await(LocalStoreModule::provideStore(dbDir.path())));
}

void LocalStorageFixture::failDatabase(const char *triggerSql) { database->store()->exec(triggerSql); }

void LocalStorageFixture::healDatabase() { database->store()->exec("DROP TRIGGER IF EXISTS temp.injected"); }
