#pragma once

#include <memory>

#include "domain/repositories/locale_repository.h"

class AppPreferences;

// The chosen language and the theme flags, in the plain preferences.
class LocaleRepositoryImpl : public LocaleRepository {
public:
    explicit LocaleRepositoryImpl(std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<QString> fetchLocalization() override;
    QCoro::Task<void> updateLocalization(QString languageCode) override;
    QCoro::Task<std::pair<bool, bool>> fetchIsDarkMode() override;

private:
    std::shared_ptr<AppPreferences> m_preferences;
};
