#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "domain/use_cases/locale_use_cases.h"
#include "universal_app_tavrinor/app/logic/enums/app_enums.h"

class ServiceLocator;

// Chooses, applies and stores the interface language, and holds the two
// stored theme flags, for the whole run. Every change of its values is one
// `changed` signal.
class LocaleService : public QObject {
    Q_OBJECT
public:
    // The use cases it reads and stores through. Only these three, not the
    // application's whole bundle: the language is needed before the first
    // frame, also while the remote repositories are not registered.
    struct UseCases {
        std::shared_ptr<FetchLocalizationUseCase> fetchLocalizationUseCase;
        std::shared_ptr<UpdateLocalizationUseCase> updateLocalizationUseCase;
        std::shared_ptr<FetchIsDarkModeUseCase> fetchIsDarkModeUseCase;

        static UseCases from(ServiceLocator &locator);
    };

    // The language code of the platform's locale ("ru" for ru_RU).
    using PlatformLanguage = std::function<QString()>;
    static QString systemLanguageCode();

    // Starts reading the theme flags and the language, without waiting.
    explicit LocaleService(UseCases useCases, PlatformLanguage platformLanguage = &LocaleService::systemLanguageCode);

    bool isDarkMode() const { return m_isDarkMode; }
    bool isSystemMode() const { return m_isSystemMode; }
    QString selectLocalization() const { return m_selectLocalization; }
    LocaleEnum selectedLanguage() const { return m_selectedLanguage; }
    // True until the first language is applied.
    bool isLoadingLocale() const { return m_isLoadingLocale; }

    // Reads the two stored theme flags.
    QCoro::Task<void> fetchIsDarkMode();
    // Applies the stored language; on the first run the platform's (Russian
    // for "ru", else English), which is then stored. A stored code other than
    // "ru" and "en" gives English.
    QCoro::Task<void> fetchLocalization();
    // Applies `language` at once and stores its code. The language already in
    // effect changes nothing and stores nothing.
    QCoro::Task<void> changeLocalization(LocaleEnum language);

signals:
    void changed();

private:
    void apply(LocaleEnum language);

    UseCases m_useCases;
    PlatformLanguage m_platformLanguage;
    bool m_isDarkMode = false;
    bool m_isSystemMode = false;
    QString m_selectLocalization = QStringLiteral("ru");
    LocaleEnum m_selectedLanguage = LocaleEnum::en;
    bool m_isLoadingLocale = true;
};
