/*
 * Entry point of the Qt Quick Test program tavrinor, with QmlTestSetup preparing its engines.
 */
#include <QtQuickTest>

#include "universal_app_tavrinor/qml/qml_test_setup.h"

QUICK_TEST_MAIN_WITH_SETUP(tavrinor, QmlTestSetup)
