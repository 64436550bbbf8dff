/*
 * Both start-up entry points do the same thing: they await the JSON preference store's shared
 * instance and return.
 */
#include "data/storage/preference/preference_store_helper.h"

#include "data/storage/preference/json_preference_store.h"

QCoro::Task<void> PreferenceStoreHelper::init() { co_await JsonPreferenceStore::instance(); }

QCoro::Task<void> PreferenceStoreHelper::initRegistrationForm() { co_await JsonPreferenceStore::instance(); }
