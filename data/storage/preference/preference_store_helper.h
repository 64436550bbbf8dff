#pragma once

#include <QCoroTask>

// Start-up warm-up: loads the preference file before the application needs it.
class PreferenceStoreHelper {
public:
    static QCoro::Task<void> init();
    static QCoro::Task<void> initRegistrationForm();
};
