/*
 * In-memory fakes of the local repositories, each keeping its data in public fields that a test
 * seeds before a call and reads back afterwards. Saves write straight into those fields and
 * fetches return them, so a save followed by a fetch gives back what was saved. The failure flags
 * make a save throw before it assigns anything, so the earlier value survives. Some reads really
 * suspend: fetchSelectedId always does, and the locale reads do when readDelay is positive. This
 * lets tests drive code that awaits real input and output, while the other methods finish without
 * suspending.
 */
#pragma once

#include <QCoroTimer>
#include <chrono>
#include <stdexcept>

#include "domain/repositories/debug_settings_repository.h"
#include "domain/repositories/local_proxy_repository.h"
#include "domain/repositories/locale_repository.h"
#include "domain/repositories/proxy_traffic_repository.h"
#include "domain/repositories/session_repository.h"

// In-memory local repositories for use-case tests.
namespace DomainFakes {

class FakeSessionRepository : public SessionRepository {
public:
    // Empty until a save or a test sets it; fetchState hands it back unchanged, so an empty
    // optional stands for a store that was never written.
    std::optional<SessionState> stored;
    // Counts every fetchState call, including those that return nothing, so a test can check a
    // state was read exactly once or not at all.
    int reads = 0;
    bool failSaves = false;  // a write that cannot reach the disk
    QCoro::Task<std::optional<SessionState>> fetchState() override {
        ++reads;
        co_return stored;
    }
    QCoro::Task<void> saveState(SessionState state) override {
        // Throws before the assignment, so a failed save leaves the previous stored value for the
        // next fetchState.
        if (failSaves) throw std::runtime_error("The session state was not saved");
        stored = state;
        co_return;
    }
};

class FakeLocalProxyRepository : public LocalProxyRepository {
public:
    std::optional<qint64> selectedId;
    QList<std::pair<QString, QString>> calls;

    QCoro::Task<QList<LocalProxyModel>> fetchAll() override { co_return QList<LocalProxyModel>{}; }
    QCoro::Task<LocalProxyModel> create(LocalProxyModel model, QString password) override {
        // Only a model that needs a password rejects an empty one: an empty password throws for
        // basicHttp but is accepted for ipAddress.
        if (password.isEmpty() && model.needsPassword()) throw std::invalid_argument("password");
        // Every created proxy comes back with localId 9, whatever id was passed in.
        model.localId = 9;
        co_return model;
    }
    QCoro::Task<LocalProxyModel> update(LocalProxyModel model, QString) override { co_return model; }
    QCoro::Task<void> deleteProxy(qint64) override { co_return; }
    QCoro::Task<std::optional<QString>> fetchPassword(QString) override { co_return std::nullopt; }
    QCoro::Task<LocalProxyModel> updateEgressIdentity(QString countryCode, qint64 localId, QString publicIp) override {
        // Builds a fresh model from the three arguments alone; every other field takes its
        // default, not the stored proxy's value.
        co_return LocalProxyModel{.localId = localId, .publicIp = publicIp, .countryCode = countryCode};
    }
    QCoro::Task<std::optional<qint64>> fetchSelectedId() override {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));  // suspends, like a real store
        co_return selectedId;
    }
    QCoro::Task<void> saveSelectedId(std::optional<qint64> id) override {
        // Saving nullopt clears the selection, and the next fetchSelectedId returns nullopt after
        // its sleep.
        selectedId = id;
        co_return;
    }
    QCoro::Task<std::optional<SelectedProxySource>> fetchSelectedSource() override { co_return std::nullopt; }
    QCoro::Task<void> saveSelectedSource(SelectedProxySource) override { co_return; }
};

class FakeDebugSettingsRepository : public DebugSettingsRepository {
public:
    // What a fresh store reads: the fixed mock ports, the other values empty.
    DebugSettingsModel settings{false, false, QString(), 63072, 63073, QString(), QString()};
    // Empty until updateServerFlavor runs; fetchServerFlavor is synchronous and returns it
    // directly.
    std::optional<Flavor> flavor;
    // Set: updateDebugSettings stores nothing and throws as the preferences do.
    bool failUpdates = false;
    QCoro::Task<DebugSettingsModel> fetchDebugSettings() override { co_return settings; }
    QCoro::Task<void> updateDebugSettings(DebugSettingsModel s) override {
        // Throws before the assignment, so the settings keep their previous value.
        if (failUpdates) throw std::runtime_error("Developer settings were not saved");
        settings = s;
        co_return;
    }
    std::optional<Flavor> fetchServerFlavor() override { return flavor; }
    QCoro::Task<bool> updateServerFlavor(Flavor f) override {
        flavor = f;
        co_return true;
    }
};

class FakeProxyTrafficRepository : public ProxyTrafficRepository {
public:
    QList<ProxyTrafficModel> traffic;
    std::optional<ProxyTrafficCheckpointModel> checkpoint;
    // The single checkpoint is overwritten but traffic is appended, so two saves leave two traffic
    // entries and only the second checkpoint.
    QCoro::Task<void> save(ProxyTrafficCheckpointModel c, ProxyTrafficModel t) override {
        checkpoint = c;
        traffic.append(t);
        co_return;
    }
    QCoro::Task<QList<ProxyTrafficModel>> fetchAll() override { co_return traffic; }
    QCoro::Task<std::optional<ProxyTrafficCheckpointModel>> fetchCheckpoint() override { co_return checkpoint; }
    QCoro::Task<void> clearCheckpoint() override {
        // Clears only the checkpoint; the recorded traffic stays.
        checkpoint.reset();
        co_return;
    }
};

class FakeLocaleRepository : public LocaleRepository {
public:
    QString language;
    bool isDarkMode = true;
    bool isSystemMode = false;
    // Counts updateLocalization calls, including repeats of the same code.
    int updates = 0;
    // Reads answer after this long (zero: at once).
    std::chrono::milliseconds readDelay{0};

    QCoro::Task<QString> fetchLocalization() override {
        // With a zero delay nothing is awaited, so the task completes without suspending.
        if (readDelay.count() > 0) co_await QCoro::sleepFor(readDelay);
        co_return QString(language);  // a copy: QCoro moves from a returned member
    }
    QCoro::Task<void> updateLocalization(QString code) override {
        language = code;
        ++updates;
        co_return;
    }
    QCoro::Task<std::pair<bool, bool>> fetchIsDarkMode() override {
        if (readDelay.count() > 0) co_await QCoro::sleepFor(readDelay);
        // The first value is dark mode and the second is system mode; the defaults give {true,
        // false}.
        co_return std::pair{isDarkMode, isSystemMode};
    }
};

}  // namespace DomainFakes
