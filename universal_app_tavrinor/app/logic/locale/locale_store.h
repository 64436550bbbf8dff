#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "universal_app_tavrinor/app/logic/enums/app_enums.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/theme/app_theme.h"

class QQmlEngine;
class QJSEngine;

// The screens' view of the language and the theme flags; one for the whole
// run, owned by the application root. Its values are the service's, so every
// store over one service agrees.
class LocaleStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isPhone READ isPhone CONSTANT)
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY changed)
    Q_PROPERTY(bool isSystemMode READ isSystemMode NOTIFY changed)
    Q_PROPERTY(QString selectLocalization READ selectLocalization NOTIFY changed)
    Q_PROPERTY(AppEnums::LocaleEnum selectedLanguage READ selectedLanguage NOTIFY changed)
    Q_PROPERTY(bool isLoadingLocale READ isLoadingLocale NOTIFY changed)
    Q_PROPERTY(ThemeMode themeMode READ themeMode NOTIFY themeModeChanged)
    // The toolkit theme of `themeMode`, which the root gives the toolkit's
    // controls.
    Q_PROPERTY(ToolkitTheme *toolkitTheme READ toolkitTheme NOTIFY themeModeChanged)
public:
    enum class ThemeMode { light, dark };
    Q_ENUM(ThemeMode)

    // The theme the flags ask for: with the system flag the platform decides,
    // else the dark flag.
    static ThemeMode themeModeFor(bool isSystemMode, bool isDarkMode, bool platformIsLight);
    // Whether the platform's palette is a light one: the lightness of its
    // window colour.
    static bool platformIsLight();
    // The toolkit theme installed for a mode.
    static ToolkitTheme *toolkitThemeFor(ThemeMode mode);

    // No default constructor: QML calls create().
    LocaleStore(std::shared_ptr<LocaleService> localeService, bool isPhone);
    ~LocaleStore() override;
    static LocaleStore *create(QQmlEngine *engine, QJSEngine *);

    bool isPhone() const { return m_isPhone; }
    bool isDarkMode() const { return m_localeService->isDarkMode(); }
    bool isSystemMode() const { return m_localeService->isSystemMode(); }
    QString selectLocalization() const { return m_localeService->selectLocalization(); }
    LocaleEnum selectedLanguage() const { return m_localeService->selectedLanguage(); }
    bool isLoadingLocale() const { return m_localeService->isLoadingLocale(); }
    ThemeMode themeMode() const { return m_themeMode; }
    ToolkitTheme *toolkitTheme() const { return toolkitThemeFor(m_themeMode); }

    // The language screen's action.
    Q_INVOKABLE void changeLocalization(AppEnums::LocaleEnum language);

    // "isDarkMode: false,\nisSystemMode: false,\n..."
    QString toString() const;

signals:
    void changed();
    void themeModeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateThemeMode();

    std::shared_ptr<LocaleService> m_localeService;
    bool m_isPhone;
    ThemeMode m_themeMode = ThemeMode::light;
};
