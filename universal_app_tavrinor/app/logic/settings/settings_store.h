#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include "domain/entities/check_proxy_model.h"
#include "domain/entities/check_result_speed_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/user_model.h"
#include "shared/enums/tags_color.h"
#include "shared/enums/type_proxy_enum.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"
#include "universal_app_tavrinor/app/logic/enums/app_enums.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"

class AppLocalizations;
class BillingHook;
class MainService;
class NotificationService;
class OrdersService;
class ProxyService;
class ServiceLocator;
class SessionService;

// The store of the settings area and of the desktop personal area: which
// block and which personal entry are selected and how each opens; the
// account (the user, the password, the deletion of the account, the
// sign-out); the protocol and push switches; the access IPs and tags with
// their paging, searches and additions; the proxy check and the speed test
// with their results; the application's version. The lists and switches are
// the settings service's, mirrored; the main shell creates the store at its
// first lookup and disposes it when the main flow is left.
//
// The sign-out navigates to "/login", which drops the main shell and with it
// this store: the sign-out's steps after that run on their own copies of the
// services and never touch the store. Every other action checks after each
// await that the store still exists before it writes.
class SettingsStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main shell provides the settings store")
    // The account.
    Q_PROPERTY(bool isInitUser READ isInitUser NOTIFY isInitUserChanged)
    Q_PROPERTY(QVariantMap user READ userMap NOTIFY userChanged)
    Q_PROPERTY(bool isLoadingUser READ isLoadingUser NOTIFY isLoadingUserChanged)
    Q_PROPERTY(bool isDeletingAccount READ isDeletingAccount NOTIFY isDeletingAccountChanged)
    Q_PROPERTY(bool isAccountDeletionEmailSent READ isAccountDeletionEmailSent NOTIFY isAccountDeletionEmailSentChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    // TypeProxyEnum's index.
    Q_PROPERTY(int typeProxy READ typeProxyIndex NOTIFY typeProxyChanged)
    Q_PROPERTY(bool flagPushNotification READ flagPushNotification NOTIFY flagPushNotificationChanged)
    Q_PROPERTY(bool systemNotificationsEnabled READ systemNotificationsEnabled NOTIFY systemNotificationsEnabledChanged)
    Q_PROPERTY(AppEnums::SettingsBloks selectedBlock READ selectedBlock NOTIFY selectedBlockChanged)
    // A PersonalDesktopSettings member, or -1 for none.
    Q_PROPERTY(int selectedPersonalBlock READ selectedPersonalBlockIndex NOTIFY selectedPersonalBlockChanged)
    // SettingsBloks members, in the order of the list.
    Q_PROPERTY(QVariantList visibleVerticalBlocks READ visibleVerticalBlockValues NOTIFY visibleVerticalBlocksChanged)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY isGuestChanged)
    // Access IPs and tags.
    Q_PROPERTY(ListModelBase *accessIpList READ accessIpListModel CONSTANT)
    Q_PROPERTY(bool isLoadingAddIP READ isLoadingAddIP NOTIFY isLoadingAddIPChanged)
    Q_PROPERTY(
        bool isLoadingPaginationAccessip READ isLoadingPaginationAccessip NOTIFY isLoadingPaginationAccessipChanged)
    Q_PROPERTY(bool isMoreAccessip READ isMoreAccessip NOTIFY isMoreAccessipChanged)
    Q_PROPERTY(ListModelBase *searchAccessips READ searchAccessipsModel CONSTANT)
    Q_PROPERTY(ListModelBase *tagsList READ tagsListModel CONSTANT)
    Q_PROPERTY(bool isLoadingAddTag READ isLoadingAddTag NOTIFY isLoadingAddTagChanged)
    // TagsColor's index, or -1 for none.
    Q_PROPERTY(int tagColorSelected READ tagColorSelectedIndex NOTIFY tagColorSelectedChanged)
    Q_PROPERTY(bool isLoadingTags READ isLoadingTags NOTIFY isLoadingTagsChanged)
    Q_PROPERTY(bool isLoadingPaginationTags READ isLoadingPaginationTags NOTIFY isLoadingPaginationTagsChanged)
    Q_PROPERTY(bool isMoreTags READ isMoreTags NOTIFY isMoreTagsChanged)
    Q_PROPERTY(ListModelBase *searchTags READ searchTagsModel CONSTANT)
    // The proxy check and the speed test.
    Q_PROPERTY(bool isLoadingCheckProxy READ isLoadingCheckProxy NOTIFY isLoadingCheckProxyChanged)
    Q_PROPERTY(bool isLoadingCheckSpeed READ isLoadingCheckSpeed NOTIFY isLoadingCheckSpeedChanged)
    Q_PROPERTY(ListModelBase *checkResultProxyList READ checkResultProxyListModel CONSTANT)
    Q_PROPERTY(ListModelBase *checkResultSpeedList READ checkResultSpeedListModel CONSTANT)
    // The text fields.
    Q_PROPERTY(TextFieldState *ipController READ ipController CONSTANT)
    Q_PROPERTY(TextFieldState *tagController READ tagController CONSTANT)
    Q_PROPERTY(TextFieldState *checkProxyController READ checkProxyController CONSTANT)
public:
    struct Services {
        std::shared_ptr<MainService> mainService;
        std::shared_ptr<SettingsService> settingsService;
        std::shared_ptr<ProxyService> proxyService;
        std::shared_ptr<SessionService> sessionService;
        // Whether the developer settings are on. Read inside the binding of
        // the settings list: a bindable property it reads is followed.
        std::function<bool()> isDeveloperEnabled;
        std::shared_ptr<NotificationService> notificationService;
        std::shared_ptr<OrdersService> ordersService;
        // Null when the billing feature is not in the program.
        std::shared_ptr<BillingHook> billingHook;

        // The application's services.
        static Services from(ServiceLocator &locator);
    };

    // Starts reading the version and the notification permission (not awaited).
    explicit SettingsStore(Services services, QObject *parent = nullptr);
    ~SettingsStore() override;

    // ---- blocks and account

    bool isInitUser() const { return m_isInitUser.value(); }
    UserModel user() const { return m_user.value(); }
    QVariantMap userMap() const;
    bool isLoadingUser() const { return m_isLoadingUser.value(); }
    bool isDeletingAccount() const { return m_isDeletingAccount.value(); }
    bool isAccountDeletionEmailSent() const { return m_isAccountDeletionEmailSent.value(); }
    QString version() const { return m_version.value(); }
    TypeProxyEnum typeProxy() const { return m_typeProxy.value(); }
    int typeProxyIndex() const { return int(typeProxy()); }
    bool flagPushNotification() const { return m_flagPushNotification.value(); }
    bool systemNotificationsEnabled() const { return m_systemNotificationsEnabled.value(); }
    SettingsBloks selectedBlock() const { return m_selectedBlock.value(); }
    std::optional<PersonalDesktopSettings> selectedPersonalBlock() const { return m_selectedPersonalBlock.value(); }
    int selectedPersonalBlockIndex() const;
    QList<SettingsBloks> visibleVerticalBlocks() const { return m_visibleVerticalBlocks.value(); }
    QVariantList visibleVerticalBlockValues() const;
    bool isGuest() const { return m_isGuest.value(); }

    // The blocks of the settings list, in order: those listed, billing-only
    // ones while billing is available, `logs` only with the developer
    // settings on; a guest keeps only faq, language and logs, followed by
    // login and morePossibilities.
    static QList<SettingsBloks> visibleBlocksFor(bool isGuest, bool isDeveloperEnabled, bool billingAvailable);

    // The block the settings tab opens on: the first of the list for a guest,
    // partnerProgram otherwise.
    Q_INVOKABLE void selectDefaultSettingsBlock();
    Q_INVOKABLE void selectDefaultPersonalBlock();
    Q_INVOKABLE void clearSelectedPersonalBlock();
    // Selects the block and opens it: login replaces the page with
    // "/login"; a web address opens in the browser; every other block pushes
    // its page ({"withState": true} for the proxy-check results).
    void openSelectedBlocks(SettingsBloks block);
    Q_INVOKABLE void openSelectedBlocks(int block);
    void openSelectedPersonalBlocks(PersonalDesktopSettings entry);
    Q_INVOKABLE void openSelectedPersonalBlocks(int entry);
    // The location a block's route opens on the desktop: the result pages
    // under their tool's page, every other route itself.
    static QString createPath(const QString &route);

    QCoro::Task<void> fetchUser();
    // Reports the outcome 2 s after the answer: "Password updated!" in the
    // language of `texts`, or the error message of the failure's kind.
    QCoro::Task<void> updatePassword(QString password, const AppLocalizations &texts);
    // Asks the backend to mail the deletion link; ignored while one runs.
    QCoro::Task<void> deleteAccount();
    // Opens the mail program, then signs out (also when opening failed).
    QCoro::Task<void> openEmailAfterAccountDeletion();
    // A guest goes to "/login" with nothing cleared; a signed-in user is
    // signed out locally, marked unauthorized, then logOut.
    QCoro::Task<void> logOutRequest();
    // Clears the user's data (settings, bought proxies, orders), goes to
    // "/login" and drops the billing services.
    QCoro::Task<void> logOut();
    QCoro::Task<void> changeProtocol(TypeProxyEnum type);
    QCoro::Task<void> changeFlagPushNotification(bool value);
    // The system's answer about notifications, when it gives one.
    QCoro::Task<void> syncNotificationPermission();
    // The application's version text.
    QCoro::Task<void> getVersion();

    // ---- access IPs and tags

    ListModelBase *accessIpListModel() { return m_services.settingsService->accessIpListModel(); }
    const ListModel<AccessIpModel> &accessIpList() const { return m_services.settingsService->accessIpList(); }
    bool isLoadingAddIP() const { return m_isLoadingAddIP.value(); }
    bool isLoadingPaginationAccessip() const { return m_isLoadingPaginationAccessip.value(); }
    bool isMoreAccessip() const { return m_isMoreAccessip.value(); }
    const ListModel<AccessIpModel> &searchAccessips() const { return m_searchAccessips; }
    ListModelBase *searchAccessipsModel() { return &m_searchAccessips; }
    ListModelBase *tagsListModel() { return m_services.settingsService->tagsListModel(); }
    const ListModel<TagsModel> &tagsList() const { return m_services.settingsService->tagsList(); }
    bool isLoadingAddTag() const { return m_isLoadingAddTag.value(); }
    std::optional<TagsColor> tagColorSelected() const { return m_tagColorSelected.value(); }
    int tagColorSelectedIndex() const;
    bool isLoadingTags() const { return m_isLoadingTags.value(); }
    bool isLoadingPaginationTags() const { return m_isLoadingPaginationTags.value(); }
    bool isMoreTags() const { return m_isMoreTags.value(); }
    const ListModel<TagsModel> &searchTags() const { return m_searchTags; }
    ListModelBase *searchTagsModel() { return &m_searchTags; }

    // Busy for 1 s, then the request; on success "<ip> successfully added"
    // in the language of `texts` and the field emptied. A failure keeps the
    // field's text.
    QCoro::Task<void> createAccessIP(QString ip, const AppLocalizations &texts);
    QCoro::Task<void> createTeg(QString tag, TagsColor color, const AppLocalizations &texts);
    QCoro::Task<void> deleteAccessIP(qint64 id);
    // Completes 1 s after the request.
    QCoro::Task<void> deleteTeg(qint64 id);
    // The next page, when more may follow and no page loads.
    QCoro::Task<void> loadAccessips();
    QCoro::Task<void> loadTags();
    // The next tag page whatever the has-more flag says.
    QCoro::Task<void> fetchTags();
    // The backend's matches for a text; for the empty text a copy of the
    // entries loaded (later changes of the list leave it alone).
    QCoro::Task<void> setSearchAccessip(QString text);
    QCoro::Task<void> setSearchTags(QString text);
    void selectedColor(TagsColor color);
    Q_INVOKABLE void selectedColor(int color);

    // ---- proxy check and speed test

    bool isLoadingCheckProxy() const { return m_isLoadingCheckProxy.value(); }
    bool isLoadingCheckSpeed() const { return m_isLoadingCheckSpeed.value(); }
    const ListModel<ProxyCheckResultModel> &checkResultProxyList() const { return m_checkResultProxyList; }
    ListModelBase *checkResultProxyListModel() { return &m_checkResultProxyList; }
    const ListModel<CheckResultSpeedModel> &checkResultSpeedList() const { return m_checkResultSpeedList; }
    ListModelBase *checkResultSpeedListModel() { return &m_checkResultSpeedList; }

    // Each run replaces the results wholesale (empty after a failure).
    QCoro::Task<void> checkProxy(QList<CheckProxyModel> proxies);
    // Proxies without a protocol of their own are measured with typeProxy.
    QCoro::Task<void> checkSpeed(QList<ProxyModel> proxies);
    Q_INVOKABLE void clearResultCheckProxy() { m_checkResultProxyList.clear(); }

    TextFieldState *ipController() { return &m_ipController; }
    TextFieldState *tagController() { return &m_tagController; }
    TextFieldState *checkProxyController() { return &m_checkProxyController; }

    // From QML, not awaited; texts in the current language.
    Q_INVOKABLE void startFetchUser();
    Q_INVOKABLE void startUpdatePassword(const QString &password);
    Q_INVOKABLE void startDeleteAccount();
    Q_INVOKABLE void startOpenEmailAfterAccountDeletion();
    Q_INVOKABLE void startLogOutRequest();
    Q_INVOKABLE void startChangeProtocol(int type);
    Q_INVOKABLE void startChangeFlagPushNotification(bool value);
    Q_INVOKABLE void startCreateAccessIP(const QString &ip);
    Q_INVOKABLE void startCreateTeg(const QString &tag, int color);
    Q_INVOKABLE void startDeleteAccessIP(qint64 id);
    Q_INVOKABLE void startDeleteTeg(qint64 id);
    Q_INVOKABLE void startLoadAccessips();
    Q_INVOKABLE void startLoadTags();
    Q_INVOKABLE void startFetchTags();
    Q_INVOKABLE void startSetSearchAccessip(const QString &text);
    Q_INVOKABLE void startSetSearchTags(const QString &text);

    // Ends the mirroring of the services and of the session.
    void disposeControllers();

signals:
    void isInitUserChanged();
    void userChanged();
    void isLoadingUserChanged();
    void isDeletingAccountChanged();
    void isAccountDeletionEmailSentChanged();
    void versionChanged();
    void typeProxyChanged();
    void flagPushNotificationChanged();
    void systemNotificationsEnabledChanged();
    void selectedBlockChanged();
    void selectedPersonalBlockChanged();
    void visibleVerticalBlocksChanged();
    void isGuestChanged();
    void isLoadingAddIPChanged();
    void isLoadingPaginationAccessipChanged();
    void isMoreAccessipChanged();
    void isLoadingAddTagChanged();
    void tagColorSelectedChanged();
    void isLoadingTagsChanged();
    void isLoadingPaginationTagsChanged();
    void isMoreTagsChanged();
    void isLoadingCheckProxyChanged();
    void isLoadingCheckSpeedChanged();

private:
    using OptionalPersonal = std::optional<PersonalDesktopSettings>;
    using OptionalColor = std::optional<TagsColor>;

    // The sign-out's steps on copies of the services: it outlives the store.
    static QCoro::Task<void> signOut(Services services);
    // createAccessIP and createTeg: busy for 1 s, the request, the message.
    // `setLoading` is called only while the store exists.
    QCoro::Task<void> createEntry(std::function<void(bool)> setLoading, TextFieldState &field, QString entry,
                                  const AppLocalizations &texts, std::function<QCoro::Task<bool>()> create);

    Services m_services;
    bool m_billingAvailable = false;
    TextFieldState m_ipController;
    TextFieldState m_tagController;
    TextFieldState m_checkProxyController;
    ListModel<AccessIpModel> m_searchAccessips;
    ListModel<TagsModel> m_searchTags;
    ListModel<ProxyCheckResultModel> m_checkResultProxyList;
    ListModel<CheckResultSpeedModel> m_checkResultSpeedList;
    bool m_disposed = false;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isInitUser, false, &SettingsStore::isInitUserChanged)
    Q_OBJECT_BINDABLE_PROPERTY(SettingsStore, UserModel, m_user, &SettingsStore::userChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isLoadingUser, false,
                                         &SettingsStore::isLoadingUserChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isDeletingAccount, false,
                                         &SettingsStore::isDeletingAccountChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isAccountDeletionEmailSent, false,
                                         &SettingsStore::isAccountDeletionEmailSentChanged)
    Q_OBJECT_BINDABLE_PROPERTY(SettingsStore, QString, m_version, &SettingsStore::versionChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, TypeProxyEnum, m_typeProxy, TypeProxyEnum::http,
                                         &SettingsStore::typeProxyChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_flagPushNotification, false,
                                         &SettingsStore::flagPushNotificationChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_systemNotificationsEnabled, true,
                                         &SettingsStore::systemNotificationsEnabledChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, SettingsBloks, m_selectedBlock, SettingsBloks::typeProxy,
                                         &SettingsStore::selectedBlockChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, OptionalPersonal, m_selectedPersonalBlock,
                                         PersonalDesktopSettings::account, &SettingsStore::selectedPersonalBlockChanged)
    Q_OBJECT_BINDABLE_PROPERTY(SettingsStore, QList<SettingsBloks>, m_visibleVerticalBlocks,
                               &SettingsStore::visibleVerticalBlocksChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isGuest, false, &SettingsStore::isGuestChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isLoadingAddIP, false,
                                         &SettingsStore::isLoadingAddIPChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isLoadingPaginationAccessip, false,
                                         &SettingsStore::isLoadingPaginationAccessipChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isMoreAccessip, true,
                                         &SettingsStore::isMoreAccessipChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isLoadingAddTag, false,
                                         &SettingsStore::isLoadingAddTagChanged)
    Q_OBJECT_BINDABLE_PROPERTY(SettingsStore, OptionalColor, m_tagColorSelected,
                               &SettingsStore::tagColorSelectedChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isLoadingTags, false,
                                         &SettingsStore::isLoadingTagsChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isLoadingPaginationTags, false,
                                         &SettingsStore::isLoadingPaginationTagsChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isMoreTags, true, &SettingsStore::isMoreTagsChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isLoadingCheckProxy, false,
                                         &SettingsStore::isLoadingCheckProxyChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsStore, bool, m_isLoadingCheckSpeed, false,
                                         &SettingsStore::isLoadingCheckSpeedChanged)
};
