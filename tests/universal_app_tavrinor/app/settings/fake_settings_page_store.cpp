/*
 * Builds the settings-page fake that QML tests drive. The constructor puts the store on the run's
 * fake locator with a settings service of its own. The Q_INVOKABLE setters then write flags, the
 * proxy type, the selected colour and the access-IP and tag lists straight into the store's
 * bindables and list models. SettingsTestControl fills the FAQ list on the locator's directory
 * service instead of on any store. Both types are registered under TavrinorTest when the
 * application object is created, before any QML engine exists.
 */
#include "fake_settings_page_store.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/support/fake_app_locator.h"

namespace {

// The run's services with a settings service of this store's own, so that
// its lists are the test's alone.
SettingsStore::Services ownServices() {
    ServiceLocator &locator = apptest::fakeAppLocator();
    SettingsStore::Services services = SettingsStore::Services::from(locator);
    // Only this member is replaced. Every other service in the returned set stays the one taken
    // from the locator, and the new service is built from the locator's AppUseCases.
    services.settingsService = std::make_shared<SettingsService>(locator.get<AppUseCases>());
    return services;
}

template <typename T>
ListModel<T> &listOf(ListModelBase *model) {
    // static_cast does no run-time check, so the caller must name the item type the store built
    // that model with.
    return static_cast<ListModel<T> &>(*model);
}

}  // namespace

FakeSettingsPageStore::FakeSettingsPageStore(QObject *parent) : SettingsStore(ownServices(), parent) {
    // The system's answer about notifications would bind the push flag.
    systemNotificationsEnabledBindable().setValue(true);
    // An empty map turns every flag off, sets the proxy type to index 0 and clears the colour. A
    // new store therefore starts from the same defaults that setValues gives to absent keys.
    setValues({});
}

void FakeSettingsPageStore::setValues(const QVariantMap &values) {
    // A missing key yields an invalid QVariant, whose toBool() is false. Any flag not named in the
    // map is switched off rather than left as it was.
    const auto flag = [&values](const char *name) { return values.value(QLatin1String(name)).toBool(); };
    isInitUserBindable().setValue(flag("isInitUser"));
    isLoadingAddIPBindable().setValue(flag("isLoadingAddIP"));
    isLoadingPaginationAccessipBindable().setValue(flag("isLoadingPaginationAccessip"));
    isLoadingAddTagBindable().setValue(flag("isLoadingAddTag"));
    isLoadingPaginationTagsBindable().setValue(flag("isLoadingPaginationTags"));
    flagPushNotificationBindable().setValue(flag("flagPushNotification"));
    // An absent typeProxy falls back to 0, and the integer is cast straight to the enum.
    typeProxyBindable().setValue(TypeProxyEnum(values.value(QStringLiteral("typeProxy"), 0).toInt()));
    // Any negative index, the default -1 included, clears the selection. For example, 2 selects
    // TagsColor(2) and -1 gives std::nullopt.
    const int color = values.value(QStringLiteral("tagColorSelected"), -1).toInt();
    tagColorSelectedBindable().setValue(color < 0 ? std::nullopt : std::optional<TagsColor>(TagsColor(color)));
}

void FakeSettingsPageStore::setAccessIps(const QVariantList &entries) {
    QList<AccessIpModel> items;
    for (const QVariant &entry : entries) {
        const QVariantMap map = entry.toMap();
        // A missing id becomes 0 and a missing value an empty string. An entry that is not a map
        // reads as an empty map.
        items.append(AccessIpModel{.id = map.value(QStringLiteral("id")).toLongLong(),
                                   .value = map.value(QStringLiteral("value")).toString()});
    }
    listOf<AccessIpModel>(accessIpListModel()).setItems(items);
}

void FakeSettingsPageStore::setTags(const QVariantList &entries) {
    QList<TagsModel> items;
    for (const QVariant &entry : entries) {
        const QVariantMap map = entry.toMap();
        // A colour name that tagsColorFromColor does not recognise, or an absent one, becomes
        // TagsColor::blue.
        items.append(TagsModel{
            .id = map.value(QStringLiteral("id")).toLongLong(),
            .value = map.value(QStringLiteral("value")).toString(),
            .color = tagsColorFromColor(map.value(QStringLiteral("color")).toString()).value_or(TagsColor::blue)});
    }
    listOf<TagsModel>(tagsListModel()).setItems(items);
}

void FakeSettingsPageStore::registerForQml() {
    qmlRegisterType<FakeSettingsPageStore>("TavrinorTest", 1, 0, "FakeSettingsPageStore");
    // Qt creates one control per engine through this factory. It holds no state itself, so every
    // instance writes to the same locator's directory service.
    qmlRegisterSingletonType<SettingsTestControl>("TavrinorTest", 1, 0, "SettingsTestControl",
                                                  [](QQmlEngine *, QJSEngine *) { return new SettingsTestControl; });
}

void SettingsTestControl::setFaq(const QVariantList &entries) {
    QList<FAQModel> items;
    for (const QVariant &entry : entries) {
        const QVariantMap map = entry.toMap();
        items.append(FAQModel{.id = map.value(QStringLiteral("id")).toLongLong(),
                              .titleQustion = map.value(QStringLiteral("question")).toString(),
                              .titleAnswer = map.value(QStringLiteral("answer")).toString()});
    }
    // The list lives on the locator's DirectoryService rather than on any store object, so setting
    // it here needs no store at all.
    apptest::fakeAppLocator().get<DirectoryService>()->faqList().setItems(items);
}

namespace {
// In a QML test's executable the type is there before the first engine.
void registerFakeSettingsPageStore() { FakeSettingsPageStore::registerForQml(); }
}  // namespace
// Q_COREAPP_STARTUP_FUNCTION runs the registration while QCoreApplication is being constructed.
Q_COREAPP_STARTUP_FUNCTION(registerFakeSettingsPageStore)
