#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "universal_app_tavrinor/app/logic/locale/locale_service.h"

class QQmlEngine;
class QJSEngine;

// The screens' view of the language and the theme flags; one for the whole
// run, owned by the application root.
class LocaleStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isPhone READ isPhone CONSTANT)
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY changed)
    Q_PROPERTY(bool isSystemMode READ isSystemMode NOTIFY changed)
    Q_PROPERTY(QString selectLocalization READ selectLocalization NOTIFY changed)
    Q_PROPERTY(bool isLoadingLocale READ isLoadingLocale NOTIFY changed)
public:
    LocaleStore(std::shared_ptr<LocaleService> localeService, bool isPhone);
    static LocaleStore *create(QQmlEngine *engine, QJSEngine *);

    bool isPhone() const { return m_isPhone; }
    bool isDarkMode() const { return m_localeService->isDarkMode(); }
    bool isSystemMode() const { return m_localeService->isSystemMode(); }
    QString selectLocalization() const { return m_localeService->selectLocalization(); }
    bool isLoadingLocale() const { return m_localeService->isLoadingLocale(); }

signals:
    void changed();

private:
    std::shared_ptr<LocaleService> m_localeService;
    bool m_isPhone;
};
