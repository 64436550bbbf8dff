/*
 * Implements the debug-settings use cases, which pass reads and writes of the debug settings and
 * the server flavor on to the held DebugSettingsRepository, and the developer-password check. The
 * check hashes the typed text with SHA-256 and compares the hex result with a digest given at
 * construction or taken from the build configuration.
 */
#include "domain/use_cases/debug_use_cases.h"

#include <QCryptographicHash>
#include <utility>

#include "shared/build_config.h"
#include "domain/forwarding_use_case.h"

FetchDebugSettingsUseCase::FetchDebugSettingsUseCase(std::shared_ptr<DebugSettingsRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<DebugSettingsModel> FetchDebugSettingsUseCase::execute() const {
    return UseCaseSupport::forward<&DebugSettingsRepository::fetchDebugSettings>(m_repository);
}

// Calls the repository directly rather than through forward, so the flavor comes back at once, not
// as a task.
std::optional<Flavor> FetchDebugSettingsUseCase::fetchServerFlavor() const { return m_repository->fetchServerFlavor(); }

UpdateDebugSettingsUseCase::UpdateDebugSettingsUseCase(std::shared_ptr<DebugSettingsRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<void> UpdateDebugSettingsUseCase::execute(DebugSettingsModel settings) const {
    return UseCaseSupport::forward<&DebugSettingsRepository::updateDebugSettings>(m_repository, std::move(settings));
}

QCoro::Task<bool> UpdateDebugSettingsUseCase::updateServerFlavor(Flavor flavor) const {
    return UseCaseSupport::forward<&DebugSettingsRepository::updateServerFlavor>(m_repository, flavor);
}

VerifyDevPasswordUseCase::VerifyDevPasswordUseCase(QString expectedDigest)
    : m_expectedDigest(std::move(expectedDigest)) {}

VerifyDevPasswordUseCase VerifyDevPasswordUseCase::fromBuildConfig() {
    return VerifyDevPasswordUseCase(BuildConfig::devPanelDigest());
}

QString VerifyDevPasswordUseCase::digestOf(const QString &text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool VerifyDevPasswordUseCase::execute(const QString &typed) const {
    // Rejects every input, even empty text, before any hashing is done.
    if (m_expectedDigest.isEmpty()) return false;
    const QString digest = digestOf(typed);
    // digestOf always yields 64 characters, so only an expected digest of another length exits
    // here.
    if (digest.size() != m_expectedDigest.size()) return false;
    // Compare every character, so the time taken does not tell how much matched.
    ushort difference = 0;
    for (qsizetype i = 0; i < digest.size(); ++i)
        difference |= digest.at(i).unicode() ^ m_expectedDigest.at(i).unicode();
    return difference == 0;
}
