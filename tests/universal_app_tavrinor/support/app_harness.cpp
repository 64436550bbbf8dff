#include "universal_app_tavrinor/support/app_harness.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "data/storage/database/local_store_module.h"
#include "data/storage/database/sqlite_database.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace apptest {

AppHarness::AppHarness() {
    window.resize(890, 625);
    engine.setIncubationController(window.incubationController());
}

AppHarness::~AppHarness() { shutDown(); }

void AppHarness::shutDown() {
    const bool ran = m_run;
    delete m_run.data();
    // The work the run started (the start-up's loads, the language stored on
    // a first start, which joins the next turn, the engine client's stream
    // loops, which end with the client) ends before the services it uses go.
    SingboxClient::resetForTesting();
    // Bounded: a load still waiting for a host that does not answer is held
    // by the network layer, not asleep on a timer; it need not be waited for.
    if (ran) test::letSpawnedWorkEnd(2000);  // stretched as every wait is
    locator.reset();
}

bool AppHarness::start(AppRoot::Options options, QString *error) {
    options.locator = &locator;
    m_run = TavrinorMain::main(engine, window, std::move(options), error);
    if (!m_run) return false;
    window.show();
    return true;
}

bool AppHarness::waitForStatus(AppStartup::Status status, int timeoutMs) {
    return test::waitUntil([&] { return startup() && startup()->status() == status; }, timeoutMs);
}

bool AppHarness::waitForFrame(int timeoutMs) { return apptest::waitForFrame(window, timeoutMs); }

QQuickItem *AppHarness::findItem(const QString &objectName) const {
    QList<QQuickItem *> pending{window.contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == objectName) return item;
        pending += item->childItems();
    }
    return nullptr;
}

NewerLocalDatabase::NewerLocalDatabase() {
    const QString directory = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                  .filePath(LocalStoreModule::directoryName);
    QDir().mkpath(directory);
    m_path = QDir(directory).filePath(LocalStoreModule::fileName);
    SqliteDatabase::open(m_path)->exec("PRAGMA user_version = 99");
}

NewerLocalDatabase::~NewerLocalDatabase() { QFile::remove(m_path); }

}  // namespace apptest
