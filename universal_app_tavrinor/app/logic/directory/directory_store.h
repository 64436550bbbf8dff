#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"

class QQmlEngine;
class QJSEngine;

// The screens' view of the reference content; one for the whole run, owned
// by the application root, which disposes its controllers when it goes.
class DirectoryStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString policyContent READ policyContent NOTIFY changed)
    Q_PROPERTY(QString agreementContent READ agreementContent NOTIFY changed)
    Q_PROPERTY(bool isLoadingDirectory READ isLoadingDirectory NOTIFY changed)
    Q_PROPERTY(QString selectLocalization READ selectLocalization NOTIFY changed)
public:
    DirectoryStore(std::shared_ptr<DirectoryService> directoryService, std::shared_ptr<LocaleService> localeService);
    static DirectoryStore *create(QQmlEngine *engine, QJSEngine *);

    QString policyContent() const { return m_directoryService->policyContent(); }
    QString agreementContent() const { return m_directoryService->agreementContent(); }
    bool isLoadingDirectory() const { return m_isLoadingDirectory; }
    QString selectLocalization() const { return m_localeService->selectLocalization(); }

    void disposeControllers();

signals:
    void changed();

private:
    std::shared_ptr<DirectoryService> m_directoryService;
    std::shared_ptr<LocaleService> m_localeService;
    bool m_isLoadingDirectory = false;
};
