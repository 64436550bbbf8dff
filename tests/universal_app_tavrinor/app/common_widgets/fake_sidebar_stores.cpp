#include "fake_sidebar_stores.h"

#include <QCoreApplication>
#include <QtQml/qqml.h>

void FakeSidebarStores::registerForQml() {
    qmlRegisterType<FakeSidebarStores>("TavrinorTest", 1, 0, "FakeSidebarStores");
}

namespace {
// In a QML test's executable the type is there before the first engine.
void registerFakeSidebarStores() { FakeSidebarStores::registerForQml(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(registerFakeSidebarStores)
