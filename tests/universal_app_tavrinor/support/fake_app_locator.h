#pragma once

#include "domain/domain_injection.h"
#include "domain/fakes/fake_repository_registration.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/support/recording_clipboard.h"
#include "universal_app_tavrinor/support/app_registrations.h"

namespace apptest {

// One locator for the whole test program: the application's registrations
// over the in-memory fake repositories, for the texts, singletons and stores
// that screen and QML tests read, with a recording clipboard
// (fakeClipboard()). Built on first use and kept to the end.
inline ServiceLocator &fakeAppLocator() {
    static ServiceLocator *locator = [] {
        auto *l = new ServiceLocator;
        apptest::registerAsARun(*l);
        l->unregister<Clipboard>();
        l->registerSingleton<Clipboard>(std::make_shared<RecordingClipboard>());
        return l;
    }();
    return *locator;
}

// What the program's copies put on the clipboard of fakeAppLocator().
inline RecordingClipboard &fakeClipboard() {
    return static_cast<RecordingClipboard &>(*fakeAppLocator().get<Clipboard>());
}

}  // namespace apptest
