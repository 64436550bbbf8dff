#include "universal_app_tavrinor/app/logic/locale/locale_store.h"

#include "universal_app_tavrinor/app/logic/startup/app_root.h"

LocaleStore::LocaleStore(std::shared_ptr<LocaleService> localeService, bool isPhone)
    : m_localeService(std::move(localeService)), m_isPhone(isPhone) {
    connect(m_localeService.get(), &LocaleService::changed, this, &LocaleStore::changed);
}

LocaleStore *LocaleStore::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).localeStore(); }
