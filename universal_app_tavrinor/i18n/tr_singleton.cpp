/*
 * Gives QML the Tr object owned by the engine's AppRoot rather than creating a new one.
 */
#include "universal_app_tavrinor/i18n/tr.h"

#include "universal_app_tavrinor/app/logic/startup/app_root.h"

Tr *Tr::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).tr(); }
