#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "data/storage/database/app_database.h"
#include "data/storage/preference/app_preferences.h"
#include "data/storage/fake_secret_key_store.h"
#include "data/storage/preference/json_preference_store.h"
#include "data/storage/storage_test_support.h"

// Real stores on temporary files: the local database and the preferences
// (with an in-memory keychain).
class LocalStorageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // Opens both stores again from their files.
    void reopen();
    // Database failures, injected for real with a temporary trigger.
    void failDatabase(const char *triggerSql);
    void healDatabase();

    QTemporaryDir dbDir;
    storage_test::PreferenceFolder prefFolder;
    std::shared_ptr<FakeSecretKeyStore> keys = std::make_shared<FakeSecretKeyStore>();
    std::shared_ptr<JsonPreferenceStore> plain;
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<AppDatabase> database;
};
