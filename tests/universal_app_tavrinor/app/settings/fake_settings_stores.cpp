/*
 * Implements the fakes behind the settings panels' QML tests. FakeSettingsStore keeps what the
 * pages show in plain members, and its methods update them and emit fakeChanged so every bound
 * property rereads. The page actions among those methods also append a line to the recorded calls.
 * FakeBalanceStore wires a balance store to a service built from default billing use cases.
 * SettingsFakes is the QML singleton that makes both, parents them to itself and keeps them in C++
 * ownership, and the start-up hook registers all three under TavrinorTest.
 */
#include "fake_settings_stores.h"

#include <QQmlEngine>
#include <QTimer>

#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/support/fake_app_locator.h"

FakeSettingsStore::FakeSettingsStore(QObject *parent)
    : SettingsStore(SettingsStore::Services::from(apptest::fakeAppLocator()), parent) {}

void FakeSettingsStore::setFakeGuest(bool guest) {
    m_guest = guest;
    emit fakeChanged();
}

void FakeSettingsStore::setDeveloper(bool on) {
    m_developer = on;
    emit fakeChanged();
}

QVariantList FakeSettingsStore::fakeBlocks() const {
    QVariantList values;
    // The real visibility rule is reused with the fake's guest and developer flags and a third
    // argument fixed to true. The enum values reach QML as plain ints.
    for (SettingsBloks block : visibleBlocksFor(m_guest, m_developer, true)) values.append(int(block));
    return values;
}

void FakeSettingsStore::openSelectedBlocks(int block) {
    m_selectedBlock = block;
    emit fakeChanged();
    // The line records the path that createPath builds from the block's payload route, not the
    // block number.
    record(QStringLiteral("open ") + createPath(payload(SettingsBloks(block)).route));
}

void FakeSettingsStore::openSelectedPersonalBlocks(int entry) {
    m_selectedPersonal = entry;
    emit fakeChanged();
    // section with -1 keeps the text after the last dot of appEnumText's result, or the whole text
    // if it has none.
    record(QStringLiteral("personal ") + appEnumText(PersonalDesktopSettings(entry)).section(QLatin1Char('.'), -1));
}

void FakeSettingsStore::startFetchUser() {
    record(QStringLiteral("fetchUser"));
    m_loadingUser = true;
    emit fakeChanged();
    // With fetchFails off, the loading flag stays on and the page stays loading. With it on, the
    // flag is cleared on the next event-loop turn without any user arriving.
    if (!m_fetchFails) return;
    // A zero-delay singleShot tied to this object runs after control returns to the event loop,
    // and it is dropped if the store is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_loadingUser = false;
        emit fakeChanged();
    });
}

void FakeSettingsStore::startDeleteAccount() {
    record(QStringLiteral("deleteAccount"));
    // The call is still recorded, but a second request while one is running leaves the state
    // untouched.
    if (m_deleting) return;
    m_deleting = true;
    m_emailSent = false;
    emit fakeChanged();
}

void FakeSettingsStore::finishDeletion(bool sent) {
    m_deleting = false;
    m_emailSent = sent;
    emit fakeChanged();
}

FakeBalanceStore::FakeBalanceStore() : BalanceStore(std::make_shared<BalanceService>(BillingUseCases{}), nullptr) {}

FakeSettingsStore *SettingsFakes::newSettingsStore() {
    auto *store = new FakeSettingsStore(this);
    // C++ ownership keeps QML's garbage collector from deleting the store. It lives until the
    // SettingsFakes singleton that parents it is destroyed.
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

FakeBalanceStore *SettingsFakes::newBalanceStore() {
    auto *store = new FakeBalanceStore;
    // The balance fake's constructor takes no parent, so it is attached here to share the settings
    // fake's lifetime.
    store->setParent(this);
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

void SettingsFakes::registerForQml() {
    qmlRegisterSingletonType<SettingsFakes>("TavrinorTest", 1, 0, "SettingsFakes",
                                            [](QQmlEngine *, QJSEngine *) { return new SettingsFakes; });
    // Uncreatable: QML can read the type's properties but must get instances from SettingsFakes.
    qmlRegisterUncreatableType<FakeSettingsStore>("TavrinorTest", 1, 0, "FakeSettingsStore", "from SettingsFakes");
    qmlRegisterUncreatableType<FakeBalanceStore>("TavrinorTest", 1, 0, "FakeBalanceStore", "from SettingsFakes");
}

namespace {
// In a QML test's executable the types are there before the first engine.
void registerSettingsFakes() { SettingsFakes::registerForQml(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(registerSettingsFakes)
