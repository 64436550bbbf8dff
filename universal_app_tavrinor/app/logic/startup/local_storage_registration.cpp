/*
 * Registers the two local stores in order: the preferences first, then the database.
 */
#include "universal_app_tavrinor/app/logic/startup/local_storage_registration.h"

#include "data/storage/database/app_database.h"
#include "data/storage/database/local_store_module.h"
#include "data/storage/preference/app_preferences.h"

namespace LocalStorageRegistration {

QCoro::Task<void> configureInjection(ServiceLocator &locator) {
    auto opening = AppPreferences::create();
    // Each opening is awaited before its registration, so a failure of either one propagates and
    // leaves the later singleton unregistered.
    std::shared_ptr<AppPreferences> preferences = co_await std::move(opening);
    locator.registerSingleton<AppPreferences>(std::move(preferences));
    auto providing = LocalStoreModule::provideStore();
    auto store = co_await std::move(providing);
    locator.registerSingleton<AppDatabase>(std::make_shared<AppDatabase>(std::move(store)));
}

}  // namespace LocalStorageRegistration
