/*
 * Runs the tavrinor_balance Qt Quick Tests with BalanceQmlSetup preparing their engine.
 */
#include <QtQuickTest>

#include "universal_app_tavrinor/app/balance/balance_qml_setup.h"

QUICK_TEST_MAIN_WITH_SETUP(tavrinor_balance, BalanceQmlSetup)
