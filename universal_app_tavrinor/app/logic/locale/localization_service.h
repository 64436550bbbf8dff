#pragma once

#include <QString>
#include <optional>

// The current language for code that is not part of a screen (messages built
// by services). The root sets it when it is built; until then it is unset.
class LocalizationService {
public:
    std::optional<QString> localization() const { return m_localization; }
    void setLocalization(const QString &languageCode) { m_localization = languageCode; }

private:
    std::optional<QString> m_localization;
};
