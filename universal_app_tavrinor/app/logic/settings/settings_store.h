#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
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
#include "universal_app_tavrinor/app/logic/common/observable.h"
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
class TicketsService;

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
// The signed-in user as QML reads it (`store.user.email`); id 0 while not loaded.
struct SettingsUser {
    Q_GADGET
    QML_VALUE_TYPE(settingsUser)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString email MEMBER email)
public:
    qint64 id = 0;
    QString email{};

    static SettingsUser of(const UserModel &user) { return {user.id, user.email}; }
    friend bool operator==(const SettingsUser &, const SettingsUser &) = default;
};

class SettingsStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main shell provides the settings store")
    // Most properties come from the TAVRINOR_OBSERVABLE rows at the end of the class.
    // The account.
    Q_PROPERTY(SettingsUser user READ userValue NOTIFY userChanged)
    // TypeProxyEnum's index.
    Q_PROPERTY(int typeProxy READ typeProxyIndex NOTIFY typeProxyChanged)
    // A PersonalDesktopSettings member, or -1 for none.
    Q_PROPERTY(int selectedPersonalBlock READ selectedPersonalBlockIndex NOTIFY selectedPersonalBlockChanged)
    // SettingsBloks members, in the order of the list.
    Q_PROPERTY(QVariantList visibleVerticalBlocks READ visibleVerticalBlockValues NOTIFY visibleVerticalBlocksChanged)
    // Access IPs and tags.
    Q_PROPERTY(ListModelBase *accessIpList READ accessIpListModel CONSTANT)
    Q_PROPERTY(ListModelBase *searchAccessips READ searchAccessipsModel CONSTANT)
    Q_PROPERTY(ListModelBase *tagsList READ tagsListModel CONSTANT)
    // TagsColor's index, or -1 for none.
    Q_PROPERTY(int tagColorSelected READ tagColorSelectedIndex NOTIFY tagColorSelectedChanged)
    Q_PROPERTY(ListModelBase *searchTags READ searchTagsModel CONSTANT)
    // The proxy check and the speed test.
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
        std::shared_ptr<TicketsService> ticketsService;
        // Null when the billing feature is not in the program.
        std::shared_ptr<BillingHook> billingHook;

        // The application's services.
        static Services from(ServiceLocator &locator);
    };

    // The texts a message is worded in when it is shown: the ones given, or
    // (current()) the program's at that moment, so that a language switch
    // during the wait never shows the message in the language before.
    class Wording {
    public:
        Wording(const AppLocalizations &texts) : m_texts(&texts) {}  // NOLINT: implicit by design
        static Wording current() { return Wording(); }
        const AppLocalizations &texts() const;

    private:
        Wording() = default;
        const AppLocalizations *m_texts = nullptr;
    };

    // Starts reading the version and the notification permission (not awaited).
    explicit SettingsStore(Services services, QObject *parent = nullptr);
    ~SettingsStore() override;

    // ---- blocks and account

    SettingsUser userValue() const { return SettingsUser::of(user()); }
    int typeProxyIndex() const { return int(typeProxy()); }
    int selectedPersonalBlockIndex() const;
    QVariantList visibleVerticalBlockValues() const;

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
    // The profile panel's "Top up": clears the selected entry and opens the
    // top-up page over the operations list: pushed there, left alone at or
    // below it, and from anywhere else (the account pages) the operations
    // list first.
    Q_INVOKABLE void openTopUp();

    QCoro::Task<void> fetchUser();
    // Reports the outcome 2 s after the answer: "Password updated!" in the
    // language of `texts`, or the error message of the failure's kind;
    // nothing when the store went meanwhile (a sign-out).
    QCoro::Task<void> updatePassword(QString password, Wording texts);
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
    const ListModel<AccessIpModel> &searchAccessips() const { return m_searchAccessips; }
    ListModelBase *searchAccessipsModel() { return &m_searchAccessips; }
    ListModelBase *tagsListModel() { return m_services.settingsService->tagsListModel(); }
    const ListModel<TagsModel> &tagsList() const { return m_services.settingsService->tagsList(); }
    int tagColorSelectedIndex() const;
    const ListModel<TagsModel> &searchTags() const { return m_searchTags; }
    ListModelBase *searchTagsModel() { return &m_searchTags; }

    // Busy for 1 s, then the request; on success "<ip> successfully added"
    // in the language of `texts` and the field emptied. A failure keeps the
    // field's text. Ignored while an addition of the same kind runs.
    QCoro::Task<void> createAccessIP(QString ip, Wording texts);
    QCoro::Task<void> createTeg(QString tag, TagsColor color, Wording texts);
    // Ignored while a delete of the same id runs.
    QCoro::Task<void> deleteAccessIP(qint64 id);
    // Completes 1 s after the request; ignored while one of the same id runs.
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
    Q_INVOKABLE virtual void selectedColor(int color);

    // ---- proxy check and speed test

    const ListModel<ProxyCheckResultModel> &checkResultProxyList() const { return m_checkResultProxyList; }
    ListModelBase *checkResultProxyListModel() { return &m_checkResultProxyList; }
    const ListModel<CheckResultSpeedModel> &checkResultSpeedList() const { return m_checkResultSpeedList; }
    ListModelBase *checkResultSpeedListModel() { return &m_checkResultSpeedList; }

    // The rows' roles of the two result lists: a proxy check result with its
    // check time and protocol chip; a speed result with the measured proxy's
    // row roles (those of the bought proxies' list), its figures, ratings and bars.
    static QList<ListModel<ProxyCheckResultModel>::Role> checkProxyRoles();
    static QList<ListModel<CheckResultSpeedModel>::Role> checkSpeedRoles();

    // Each run replaces the results wholesale (empty after a failure).
    QCoro::Task<void> checkProxy(QList<CheckProxyModel> proxies);
    // Proxies without a protocol of their own are measured with typeProxy.
    QCoro::Task<void> checkSpeed(QList<ProxyModel> proxies);
    Q_INVOKABLE void clearResultCheckProxy() { m_checkResultProxyList.clear(); }

    TextFieldState *ipController() { return &m_ipController; }
    TextFieldState *tagController() { return &m_tagController; }
    TextFieldState *checkProxyController() { return &m_checkProxyController; }

    // From QML, not awaited; texts in the current language. The pages' calls
    // are virtual: a test's stand-in for the store records them.
    Q_INVOKABLE void startFetchUser();
    Q_INVOKABLE void startUpdatePassword(const QString &password);
    Q_INVOKABLE void startDeleteAccount();
    Q_INVOKABLE void startOpenEmailAfterAccountDeletion();
    Q_INVOKABLE void startLogOutRequest();
    Q_INVOKABLE virtual void startChangeProtocol(int type);
    Q_INVOKABLE virtual void startChangeFlagPushNotification(bool value);
    Q_INVOKABLE virtual void startCreateAccessIP(const QString &ip);
    Q_INVOKABLE virtual void startCreateTeg(const QString &tag, int color);
    Q_INVOKABLE virtual void startDeleteAccessIP(qint64 id);
    Q_INVOKABLE virtual void startDeleteTeg(qint64 id);
    Q_INVOKABLE virtual void startLoadAccessips();
    Q_INVOKABLE virtual void startLoadTags();
    Q_INVOKABLE virtual void startFetchTags();
    Q_INVOKABLE void startSetSearchAccessip(const QString &text);
    Q_INVOKABLE void startSetSearchTags(const QString &text);

    // Ends the mirroring of the services and of the session.
    void disposeControllers();

private:
    using OptionalPersonal = std::optional<PersonalDesktopSettings>;
    using OptionalColor = std::optional<TagsColor>;
    using SettingsBlokList = QList<SettingsBloks>;

    // The sign-out's steps on copies of the services: it outlives the store.
    static QCoro::Task<void> signOut(Services services);
    // Drops the session's snack bars and goes to "/login".
    static void leaveForSignIn();
    // createAccessIP and createTeg: busy for 1 s, the request, the message;
    // nothing while `loading` is already on. `loading` is written only while
    // the store exists.
    QCoro::Task<void> createEntry(QBindable<bool> loading, TextFieldState &field, QString entry, Wording texts,
                                  std::function<QCoro::Task<bool>()> create);
    // deleteAccessIP and deleteTeg: the request, then `waitAfter`; nothing
    // while `running` holds the id. `running` is written only while the store
    // exists.
    QCoro::Task<void> deleteEntry(QSet<qint64> &running, qint64 id, std::function<QCoro::Task<bool>()> remove,
                                  std::chrono::milliseconds waitAfter);

    Services m_services;
    bool m_billingAvailable = false;
    TextFieldState m_ipController;
    TextFieldState m_tagController;
    TextFieldState m_checkProxyController;
    ListModel<AccessIpModel> m_searchAccessips;
    ListModel<TagsModel> m_searchTags;
    // One per search: only the latest search's answer is applied.
    qint64 m_searchAccessipGeneration = 0;
    qint64 m_searchTagsGeneration = 0;
    ListModel<ProxyCheckResultModel> m_checkResultProxyList;
    ListModel<CheckResultSpeedModel> m_checkResultSpeedList;
    // The ids whose delete runs.
    QSet<qint64> m_deletingAccessIps;
    QSet<qint64> m_deletingTags;
    bool m_disposed = false;

    // The rows below add their own Q_PROPERTY lines; the _CPP ones are read
    // from QML through the properties written at the top of the class.
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isInitUser, false)
    TAVRINOR_OBSERVABLE_CPP(SettingsStore, UserModel, user)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isLoadingUser, false)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isDeletingAccount, false)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isAccountDeletionEmailSent, false)
    TAVRINOR_OBSERVABLE(SettingsStore, QString, version)
    TAVRINOR_OBSERVABLE_CPP(SettingsStore, TypeProxyEnum, typeProxy, TypeProxyEnum::http)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, flagPushNotification, false)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, systemNotificationsEnabled, true)
    TAVRINOR_OBSERVABLE(SettingsStore, AppEnums::SettingsBloks, selectedBlock, SettingsBloks::typeProxy)
    TAVRINOR_OBSERVABLE_CPP(SettingsStore, OptionalPersonal, selectedPersonalBlock, PersonalDesktopSettings::account)
    TAVRINOR_OBSERVABLE_CPP(SettingsStore, SettingsBlokList, visibleVerticalBlocks)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isGuest, false)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isLoadingAddIP, false)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isLoadingPaginationAccessip, false)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isMoreAccessip, true)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isLoadingAddTag, false)
    TAVRINOR_OBSERVABLE_CPP(SettingsStore, OptionalColor, tagColorSelected)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isLoadingTags, false)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isLoadingPaginationTags, false)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isMoreTags, true)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isLoadingCheckProxy, false)
    TAVRINOR_OBSERVABLE(SettingsStore, bool, isLoadingCheckSpeed, false)
};
