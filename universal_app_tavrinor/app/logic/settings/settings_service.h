#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>
#include <memory>

#include "domain/entities/access_ip_model.h"
#include "domain/entities/tags_model.h"
#include "domain/entities/user_model.h"
#include "shared/enums/tags_color.h"
#include "shared/enums/type_proxy_enum.h"
#include "shared/result.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/network/paginated_fetch_mixin.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class AppUseCases;

// The signed-in user's settings data that several screens need: the user, the
// default proxy protocol, the access IPs and tags loaded so far (paged, with
// their has-more flags), the push-notification switch and whether the initial
// load runs. It runs the settings area's backend operations and the local
// ones. One for the whole run.
//
// The two lists are list models: a page inserts its rows, a delete removes
// its rows. A create reloads its list from the first page without waiting;
// a page requested before that reload is dropped when it arrives, and a page
// asked for while the reload runs is not sent, so no entry shows twice and no
// offset skips entries. clearData drops every page still on its way.
class SettingsService : public QObject {
    Q_OBJECT
    Q_PROPERTY(ListModelBase *accessIpList READ accessIpListModel CONSTANT)
    Q_PROPERTY(ListModelBase *tagsList READ tagsListModel CONSTANT)
    Q_PROPERTY(bool isMoreAccessip READ isMoreAccessip NOTIFY isMoreAccessipChanged BINDABLE bindableIsMoreAccessip)
    Q_PROPERTY(bool isMoreTags READ isMoreTags NOTIFY isMoreTagsChanged BINDABLE bindableIsMoreTags)
    Q_PROPERTY(bool flagPushNotification READ flagPushNotification NOTIFY flagPushNotificationChanged BINDABLE
                   bindableFlagPushNotification)
    Q_PROPERTY(bool isInitUser READ isInitUser NOTIFY isInitUserChanged BINDABLE bindableIsInitUser)
public:
    explicit SettingsService(std::shared_ptr<AppUseCases> useCases, QObject *parent = nullptr);
    ~SettingsService() override;

    UserModel user() const { return m_user.value(); }
    QBindable<UserModel> bindableUser() const { return &m_user; }
    TypeProxyEnum typeProxy() const { return m_typeProxy.value(); }
    QBindable<TypeProxyEnum> bindableTypeProxy() const { return &m_typeProxy; }
    ListModel<AccessIpModel> &accessIpList() { return m_accessIps.model; }
    ListModel<TagsModel> &tagsList() { return m_tags.model; }
    ListModelBase *accessIpListModel() { return &m_accessIps.model; }
    ListModelBase *tagsListModel() { return &m_tags.model; }
    bool isMoreAccessip() const { return m_isMoreAccessip.value(); }
    QBindable<bool> bindableIsMoreAccessip() const { return &m_isMoreAccessip; }
    bool isMoreTags() const { return m_isMoreTags.value(); }
    QBindable<bool> bindableIsMoreTags() const { return &m_isMoreTags; }
    bool flagPushNotification() const { return m_flagPushNotification.value(); }
    QBindable<bool> bindableFlagPushNotification() const { return &m_flagPushNotification; }
    bool isInitUser() const { return m_isInitUser.value(); }
    QBindable<bool> bindableIsInitUser() const { return &m_isInitUser; }

    // clearData, then the user, the first access-IP page, the first tag page,
    // the protocol and the push flag, one after another. isInitUser is true
    // while it runs (false again also when a step throws).
    QCoro::Task<void> init();
    // The user and both lists back to their start; the protocol and the push
    // flag stay.
    void clearData();

    // The user; false (nothing changed, no message) after a failure.
    QCoro::Task<bool> fetchUser();
    // A page of the list (forAccessipList: appended at the current length) or
    // a search (only "query" is sent; nothing stored). A failed list page
    // appends nothing and ends paging. Yields the page's items.
    QCoro::Task<QList<AccessIpModel>> fetchAccessIp(bool forAccessipList = true, bool isClear = false,
                                                    QString query = {});
    QCoro::Task<QList<TagsModel>> fetchTags(bool forTagsList = true, bool isClear = false, QString query = {});
    // A failure shows the error message and yields false; a success reloads
    // the list (not awaited).
    QCoro::Task<bool> createAccessIP(QString ip);
    QCoro::Task<bool> createTag(QString tag, TagsColor color);
    // A success removes every row with the id; a failure shows the error
    // message and yields false.
    QCoro::Task<bool> deleteAccessIP(qint64 accessIpId);
    QCoro::Task<bool> deleteTag(qint64 tagId);

    QCoro::Task<void> fetchProtocol();
    // Published at once; put back without a message when the write fails.
    QCoro::Task<Result<bool>> changeProtocol(TypeProxyEnum type);
    QCoro::Task<void> fetchFlagPushNotification();
    QCoro::Task<Result<bool>> changeFlagPushNotification(bool enabled);
    // The caller reports the outcome.
    QCoro::Task<Result<bool>> updatePassword(QString password);
    // The local sign-out (tokens and protocol choices); the observables stay.
    QCoro::Task<bool> logout();
    // The backend mails the user a deletion link; false after a failure (with
    // the error message).
    QCoro::Task<bool> deleteUser();

    // The protocol whose text is `stored`; http for a text that names none.
    static TypeProxyEnum protocolFromText(const QString &stored);

signals:
    void userChanged();
    void typeProxyChanged(TypeProxyEnum typeProxy);
    void isMoreAccessipChanged();
    void isMoreTagsChanged();
    void flagPushNotificationChanged();
    void isInitUserChanged();

private:
    // One paged list: its rows, and which pages may still land in it.
    template <typename T>
    struct PagedList {
        explicit PagedList(QList<typename ListModel<T>::Role> roles) : model(std::move(roles)) {}
        ListModel<T> model;
        quint64 generation = 0;  // bumped whenever the rows are emptied
        bool reloading = false;  // a clearing reload is on its way
    };

    template <typename T, typename Fetch, typename SetIsMore>
    QCoro::Task<QList<T>> fetchList(PagedList<T> &list, Fetch fetch, SetIsMore setIsMore, bool forList, bool isClear,
                                    QString query);
    template <typename T>
    void clearList(PagedList<T> &list);
    // Runs the delete call; on success the list loses every row with the id.
    template <typename T, typename Call>
    QCoro::Task<bool> deleteRows(PagedList<T> &list, qint64 id, Call call);

    std::shared_ptr<AppUseCases> m_useCases;
    PaginatedFetchMixin m_pager;
    PagedList<AccessIpModel> m_accessIps;
    PagedList<TagsModel> m_tags;

    Q_OBJECT_BINDABLE_PROPERTY(SettingsService, UserModel, m_user, &SettingsService::userChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_user);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsService, TypeProxyEnum, m_typeProxy, TypeProxyEnum::http,
                                         &SettingsService::typeProxyChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_typeProxy);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsService, bool, m_isMoreAccessip, true,
                                         &SettingsService::isMoreAccessipChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isMoreAccessip);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsService, bool, m_isMoreTags, true, &SettingsService::isMoreTagsChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isMoreTags);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsService, bool, m_flagPushNotification, false,
                                         &SettingsService::flagPushNotificationChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_flagPushNotification);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(SettingsService, bool, m_isInitUser, false,
                                         &SettingsService::isInitUserChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isInitUser);
};
