/*
 * Runs the tavrinor_first_run Qt Quick Tests with FirstRunQmlSetup preparing their engine.
 */
#include <QtQuickTest>

#include "universal_app_tavrinor/app/auth/first_run_qml_setup.h"

QUICK_TEST_MAIN_WITH_SETUP(tavrinor_first_run, FirstRunQmlSetup)
