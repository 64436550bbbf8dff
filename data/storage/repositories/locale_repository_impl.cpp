/*
 * Reads and writes the language code and theme flags through AppPreferences. The reads finish
 * without awaiting. The write copies the preferences pointer so it stays alive across the await.
 */
#include "data/storage/repositories/locale_repository_impl.h"

#include "data/storage/preference/app_preferences.h"

LocaleRepositoryImpl::LocaleRepositoryImpl(std::shared_ptr<AppPreferences> preferences)
    : m_preferences(std::move(preferences)) {}

QCoro::Task<QString> LocaleRepositoryImpl::fetchLocalization() { co_return m_preferences->localization(); }

QCoro::Task<void> LocaleRepositoryImpl::updateLocalization(QString languageCode) {
    auto preferences = m_preferences;
    co_await preferences->saveLocalization(std::move(languageCode));
}

// The flag pair from getIsDarkMode is passed on unchanged.
QCoro::Task<std::pair<bool, bool>> LocaleRepositoryImpl::fetchIsDarkMode() { co_return m_preferences->getIsDarkMode(); }
