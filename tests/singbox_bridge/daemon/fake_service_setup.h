#pragma once

#include <QFileInfo>
#include <QProcess>
#include <memory>
#include <nlohmann/json.hpp>

#include "fixtures/fake_daemon/fake_daemon.h"
#include "singbox_bridge/daemon/service/direct_elevator.h"
#include "singbox_bridge/daemon/service/pkexec_elevator.h"
#include "singbox_bridge/daemon/service/daemon_service_manager.h"
#include "support/test_support.h"

namespace test {

// Exit code with which the fake acts out a declined prompt (pkexec's; exit
// codes here have eight bits, so not the Windows 1223).
inline constexpr int kDeclinedExitCode = PkexecElevator::kDismissedExitCode;

// The fake daemon executable as the shipped daemon, a control port of the
// test's own, and repairs run unelevated. The fake's installed service
// listens on that port.
class FakeServiceSetup {
public:
    FakeServiceSetup() : m_port(freeLocalPort()) { serviceConfig(nlohmann::json::object()); }

    FakeDaemon &fake() { return m_fake; }
    quint16 port() const { return m_port; }
    static QString daemonDirectory() { return QFileInfo(FakeDaemon::executablePath()).absolutePath(); }

    // config "service" with the listen address of this setup added.
    void serviceConfig(nlohmann::json service) {
        service["listen"] = "127.0.0.1:" + std::to_string(m_port);
        m_fake.configure("service", service);
    }

    DaemonServiceManager::Options serviceOptions() const {
        return {daemonDirectory(), std::make_shared<DirectElevator>(kDeclinedExitCode)};
    }

    // Runs a service verb of the fake directly (setting the scene).
    int serviceVerb(const QStringList &arguments) const {
        return QProcess::execute(FakeDaemon::executablePath(), QStringList{QStringLiteral("service")} + arguments);
    }
    void installAndRun() const {
        serviceVerb(
            {QStringLiteral("install"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(m_port)});
    }

    // Service verbs the fake received so far, e.g. {"status", "install"}.
    QStringList verbs() const {
        QStringList list;
        for (const auto &entry : m_fake.entries("service"))
            list.append(QString::fromStdString(entry.value("verb", std::string())));
        return list;
    }

private:
    FakeDaemon m_fake;
    quint16 m_port;
};

}  // namespace test
