#pragma once

#include <QCoroTask>
#include <QString>
#include <utility>

// Language and theme flags kept on this computer. Failures are thrown.
class LocaleRepository {
public:
    virtual ~LocaleRepository() = default;

    virtual QCoro::Task<QString> fetchLocalization() = 0;
    virtual QCoro::Task<void> updateLocalization(QString languageCode) = 0;
    // (dark mode, follow the system)
    virtual QCoro::Task<std::pair<bool, bool>> fetchIsDarkMode() = 0;
};
