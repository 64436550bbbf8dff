#pragma once

#include <QObject>
#include <QString>

#include "shared/flavor.h"

// The developer settings of the run: the server flavor in force, the
// developer switches and the mock proxy endpoint.
class DebugService : public QObject {
    Q_OBJECT
public:
    DebugService();

    Flavor serverFlavor() const { return m_serverFlavor; }
    bool isEnabled() const { return m_isEnabled; }
    bool isSingBoxLogsEnabled() const { return m_isSingBoxLogsEnabled; }
    bool useMockEndpoint() const { return m_useMockEndpoint; }
    QString mockIp() const { return m_mockIp; }
    qint64 mockPortHttp() const { return m_mockPortHttp; }
    qint64 mockPortSocks5() const { return m_mockPortSocks5; }
    QString mockUsername() const { return m_mockUsername; }
    QString mockPassword() const { return m_mockPassword; }  // never logged

    // Start-up, right after the registrations: puts the flavor to use in force.
    void fetchServerFlavor();

signals:
    void changed();

private:
    Flavor m_serverFlavor;
    bool m_isEnabled = false;
    bool m_isSingBoxLogsEnabled = false;
    bool m_useMockEndpoint = false;
    QString m_mockIp;
    qint64 m_mockPortHttp = 63072;
    qint64 m_mockPortSocks5 = 63073;
    QString m_mockUsername;
    QString m_mockPassword;
};
