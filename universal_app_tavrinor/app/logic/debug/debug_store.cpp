#include "universal_app_tavrinor/app/logic/debug/debug_store.h"

#include "universal_app_tavrinor/app/logic/startup/app_root.h"

DebugStore::DebugStore(std::shared_ptr<DebugService> debugService) : m_debugService(std::move(debugService)) {
    connect(m_debugService.get(), &DebugService::changed, this, &DebugStore::changed);
}

DebugStore *DebugStore::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).debugStore(); }
