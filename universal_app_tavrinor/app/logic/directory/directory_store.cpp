#include "universal_app_tavrinor/app/logic/directory/directory_store.h"

#include "universal_app_tavrinor/app/logic/startup/app_root.h"

DirectoryStore::DirectoryStore(std::shared_ptr<DirectoryService> directoryService,
                               std::shared_ptr<LocaleService> localeService)
    : m_directoryService(std::move(directoryService)), m_localeService(std::move(localeService)) {
    connect(m_directoryService.get(), &DirectoryService::changed, this, &DirectoryStore::changed);
    connect(m_localeService.get(), &LocaleService::changed, this, &DirectoryStore::changed);
}

DirectoryStore *DirectoryStore::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).directoryStore(); }

void DirectoryStore::disposeControllers() {
    m_directoryService->disconnect(this);
    m_localeService->disconnect(this);
}
