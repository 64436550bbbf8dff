#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "domain/repositories/debug_settings_repository.h"
#include "shared/flavor.h"

class FetchDebugSettingsUseCase {
public:
    explicit FetchDebugSettingsUseCase(std::shared_ptr<DebugSettingsRepository> repository);

    QCoro::Task<DebugSettingsModel> execute() const;
    std::optional<Flavor> fetchServerFlavor() const;  // synchronous

private:
    std::shared_ptr<DebugSettingsRepository> m_repository;
};

class UpdateDebugSettingsUseCase {
public:
    explicit UpdateDebugSettingsUseCase(std::shared_ptr<DebugSettingsRepository> repository);

    QCoro::Task<void> execute(DebugSettingsModel settings) const;
    QCoro::Task<bool> updateServerFlavor(Flavor flavor) const;

private:
    std::shared_ptr<DebugSettingsRepository> m_repository;
};

// Checks the developer panel's password: the SHA-256 digest of the typed text
// (UTF-8), as 64 lower-case hex characters, must equal the expected digest
// exactly. No trimming or case folding of the typed text. An empty expected
// digest (the default build setting) never matches, so the panel stays locked.
class VerifyDevPasswordUseCase {
public:
    explicit VerifyDevPasswordUseCase(QString expectedDigest);
    // Expected digest from BuildConfig::devPanelDigest().
    static VerifyDevPasswordUseCase fromBuildConfig();

    bool execute(const QString &typed) const;

    static QString digestOf(const QString &text);

private:
    QString m_expectedDigest;
};
