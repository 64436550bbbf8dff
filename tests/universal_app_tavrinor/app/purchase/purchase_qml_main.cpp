/*
 * Qt Quick Test entry for the purchase tests, set up by PurchaseQmlSetup.
 */
#include <QtQuickTest>

#include "universal_app_tavrinor/app/purchase/purchase_qml_setup.h"

QUICK_TEST_MAIN_WITH_SETUP(tavrinor_purchase, PurchaseQmlSetup)
