/*
 * A scripted settings backend for tests of the settings service. ServerList keeps the items of one
 * paged endpoint and builds each answer from them at the moment of the call, so entries added by a
 * test or a create show up in the next page request. ScriptedSettingsRepository appends a text
 * form of most calls to calls and answers from its public fields. It can fail writes, or hold page
 * loads, entry deletes, checks and account deletion on separate gates, so tests can check ordering
 * and error handling. The helpers at the end build numbered allowed IPs and pull out their ids.
 */
#pragma once

#include <QCoroSignal>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "app_services_fixture.h"
#include "domain/repositories/settings_repository.h"
#include "shared/enum_traits.h"

namespace settingstest {

// A backend list that answers pages by "offset" and "limit" and searches by
// "query", from what it holds at the moment it answers.
template <typename T>
struct ServerList {
    QList<T> items;
    bool failing = false;

    Result<PaginationResponseModel<T>> answer(const QueryMap &query) const {
        // A failing list answers every request, paged or not, with a timeout.
        if (failing) return makeRemoteException(RemoteExceptionKind::timeout);
        QList<T> matching;
        const QString text = QString::fromStdString(query.value("query", std::string()));
        for (const T &item : items)
            if (item.value.contains(text)) matching.append(item);
        if (!query.contains("limit")) return PaginationResponseModel<T>{matching, false};
        const auto page = matching.mid(query["offset"].get<qint64>(), query["limit"].get<qint64>());
        return PaginationResponseModel<T>{page, page.size() == query["limit"].get<qint64>()};
    }
};

inline RemoteExceptionPtr rejected() { return makeRemoteException(RemoteExceptionKind::serverDefined, 422); }

// The settings endpoints and the local settings of one user. Every call is
// recorded; list pages wait for the gate while `holdPages`.
class ScriptedSettingsRepository : public SettingsRepository {
public:
    QStringList calls;
    UserModel user{.id = 7, .email = "user@example.com"};
    ServerList<AccessIpModel> accessIps;
    ServerList<TagsModel> tags;
    bool holdPages = false;
    apptest::Gate pageGate;
    bool failWrites = false;  // creates, deletes, the local switches
    bool throwOnTags = false;
    QString protocol = QStringLiteral("HTTP(S)");
    bool pushFlag = true;
    std::function<void()> onFetchUser;
    // Called at each create and delete, with its call.
    std::function<void(const QString &)> onWrite;
    Result<bool> passwordAnswer = true;
    Result<bool> deleteAnswer = true;
    bool holdDelete = false;
    apptest::Gate deleteGate;
    // While set, deleting an allowed IP or a tag waits for the gate.
    bool holdEntryDeletes = false;
    apptest::Gate entryDeleteGate;
    Result<QList<ProxyCheckResultModel>> checkProxyAnswer = QList<ProxyCheckResultModel>{};
    // A check waits for the gate while `holdCheck`.
    bool holdCheck = false;
    apptest::Gate checkGate;
    Result<QList<CheckResultSpeedModel>> checkSpeedAnswer = QList<CheckResultSpeedModel>{};
    // While set, the proxy check and the speed test wait for the gate.
    bool holdChecks = false;
    // The ids of the proxies each speed test was given.
    QList<QList<qint64>> measuredIds;

    QCoro::Task<Result<UserModel>> fetchUser() override {
        calls.append("fetchUser");
        if (onFetchUser) onFetchUser();
        co_return UserModel(user);  // a copy: QCoro moves a returned member
    }
    QCoro::Task<Result<SettingsModel>> fetchSettingsUser(bool) override { co_return SettingsModel{}; }
    QCoro::Task<Result<bool>> updatePassword(BodyMap body) override {
        calls.append("updatePassword " + QString::fromStdString(body.dump()));
        // Wrapped in a fresh Result so the scripted answer is copied, not moved out, and is the
        // same on later calls.
        co_return Result<bool>(passwordAnswer);
    }
    QCoro::Task<Result<PaginationResponseModel<AccessIpModel>>> fetchAccessIp(QueryMap query) override {
        calls.append("fetchAccessIp " + QString::fromStdString(query.dump()));
        if (holdPages) co_await qCoro(&pageGate, &apptest::Gate::opened);
        co_return accessIps.answer(query);
    }
    QCoro::Task<Result<bool>> createAccessIp(BodyMap body) override {
        calls.append("createAccessIp " + QString::fromStdString(body.dump()));
        // The write hook runs before the failure check, so it sees every attempt, including those
        // rejected with 422.
        if (onWrite) onWrite(calls.last());
        if (failWrites) co_return rejected();
        // New ids are 1000 plus the current count, so the first entry added to an empty list gets
        // 1000. Deletes below never remove items, so a later page still lists a deleted entry.
        accessIps.items.append(AccessIpModel{.id = 1000 + accessIps.items.size(),
                                             .value = QString::fromStdString(body["value"].get<std::string>())});
        co_return true;
    }
    QCoro::Task<Result<bool>> deleteAccessIp(qint64 id) override {
        calls.append("deleteAccessIp " + QString::number(id));
        if (onWrite) onWrite(calls.last());
        // The hold comes before the failure check, so a held delete can still end in rejection
        // after the gate opens.
        if (holdEntryDeletes) co_await qCoro(&entryDeleteGate, &apptest::Gate::opened);
        if (failWrites) co_return rejected();
        co_return true;
    }
    QCoro::Task<Result<PaginationResponseModel<TagsModel>>> fetchTags(QueryMap query) override {
        calls.append("fetchTags " + QString::fromStdString(query.dump()));
        // Throws rather than returning a failed Result, and does so before any hold, so an
        // exception escapes the repository directly.
        if (throwOnTags) throw std::runtime_error("tags broke");
        if (holdPages) co_await qCoro(&pageGate, &apptest::Gate::opened);
        co_return tags.answer(query);
    }
    QCoro::Task<Result<bool>> createTags(BodyMap body) override {
        calls.append("createTags " + QString::fromStdString(body.dump()));
        if (onWrite) onWrite(calls.last());
        if (failWrites) co_return rejected();
        tags.items.append(TagsModel{.id = 1000 + tags.items.size(),
                                    .value = QString::fromStdString(body["value"].get<std::string>())});
        co_return true;
    }
    QCoro::Task<Result<bool>> deleteTags(qint64 id) override {
        calls.append("deleteTags " + QString::number(id));
        if (onWrite) onWrite(calls.last());
        if (holdEntryDeletes) co_await qCoro(&entryDeleteGate, &apptest::Gate::opened);
        if (failWrites) co_return rejected();
        co_return true;
    }
    QCoro::Task<Result<QList<FAQModel>>> fetchFAQ(QueryMap) override { co_return QList<FAQModel>{}; }
    QCoro::Task<Result<QString>> fetchProtocol() override {
        calls.append("fetchProtocol");
        co_return QString(protocol);
    }
    QCoro::Task<Result<bool>> changeProtokol(QString text) override {
        calls.append("changeProtokol " + text);
        // The local switches fail with an unknown remote error, not the 422 used for list writes,
        // and keep their old value.
        if (failWrites) co_return makeRemoteException(RemoteExceptionKind::unknown);
        protocol = text;
        co_return true;
    }
    QCoro::Task<Result<bool>> fetchFlagPushNotification() override {
        calls.append("fetchFlagPushNotification");
        co_return pushFlag;
    }
    QCoro::Task<Result<bool>> changeFlagPushNotification(bool enabled) override {
        calls.append(QStringLiteral("changeFlagPushNotification %1").arg(enabled));
        if (failWrites) co_return makeRemoteException(RemoteExceptionKind::unknown);
        pushFlag = enabled;
        co_return true;
    }
    QCoro::Task<Result<QList<ProxyCheckResultModel>>> checkProxy(QList<CheckProxyModel> proxies) override {
        calls.append(QStringLiteral("checkProxy %1").arg(proxies.size()));
        // Either flag holds the proxy check. The speed test waits only on holdChecks, and both
        // wait on checkGate.
        if (holdCheck || holdChecks) co_await qCoro(&checkGate, &apptest::Gate::opened);
        co_return Result<QList<ProxyCheckResultModel>>(checkProxyAnswer);
    }
    QCoro::Task<Result<QList<CheckResultSpeedModel>>> checkSpeed(QList<ProxyModel> proxies,
                                                                 TypeProxyEnum fallback) override {
        calls.append(QStringLiteral("checkSpeed %1 %2").arg(proxies.size()).arg(enumName(fallback)));
        QList<qint64> ids;
        for (const ProxyModel &proxy : proxies) ids.append(proxy.id);
        // Ids are recorded before any hold, so a test can see which proxies were sent while the
        // answer is still held.
        measuredIds.append(ids);
        if (holdChecks) co_await qCoro(&checkGate, &apptest::Gate::opened);
        co_return Result<QList<CheckResultSpeedModel>>(checkSpeedAnswer);
    }
    QCoro::Task<Result<bool>> deleteAccount() override {
        calls.append("deleteAccount");
        if (holdDelete) co_await qCoro(&deleteGate, &apptest::Gate::opened);
        co_return Result<bool>(deleteAnswer);
    }
};

inline QList<AccessIpModel> accessIpsNumbered(int from, int to) {
    QList<AccessIpModel> items;
    for (int i = from; i <= to; ++i) items.append(AccessIpModel{.id = i, .value = QStringLiteral("10.0.0.%1").arg(i)});
    return items;
}

inline QList<qint64> idsOf(const QList<AccessIpModel> &items) {
    QList<qint64> ids;
    for (const auto &item : items) ids.append(item.id);
    return ids;
}

}  // namespace settingstest
