#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "universal_app_tavrinor/app/logic/debug/debug_service.h"

class QQmlEngine;
class QJSEngine;

// The debug tools' view of the developer settings; one for the whole run,
// owned by the application root.
class DebugStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY changed)
    Q_PROPERTY(bool isSingBoxLogsEnabled READ isSingBoxLogsEnabled NOTIFY changed)
    Q_PROPERTY(bool useMockEndpoint READ useMockEndpoint NOTIFY changed)
    Q_PROPERTY(QStringList logs READ logs NOTIFY logsChanged)
public:
    explicit DebugStore(std::shared_ptr<DebugService> debugService);
    static DebugStore *create(QQmlEngine *engine, QJSEngine *);

    bool isEnabled() const { return m_debugService->isEnabled(); }
    bool isSingBoxLogsEnabled() const { return m_debugService->isSingBoxLogsEnabled(); }
    bool useMockEndpoint() const { return m_debugService->useMockEndpoint(); }
    QStringList logs() const { return m_logs; }

signals:
    void changed();
    void logsChanged();

private:
    std::shared_ptr<DebugService> m_debugService;
    QStringList m_logs;
};
