/*
 * Fakes of the remote repositories. Each method appends one line to calls, made of the operation
 * name followed by a description of each argument, and then answers through Recorder::answer.
 * answer returns failure whenever it is set and the fixed success value otherwise, so a test
 * resets failure to null to reach the success path. The describe overloads turn the arguments into
 * text: JSON as a compact dump, BodyMap lists in brackets, qint64 lists in full, other lists as a
 * count, tickets and messages by their text, and anything else through TextForm::value.
 * requestLogout and fetchIsAuth return plain values and never consult failure.
 */
#pragma once

#include <QStringList>

#include "domain/repositories/auth_repository.h"
#include "domain/repositories/directory_repository.h"
#include "domain/repositories/orders_repository.h"
#include "domain/repositories/proxy_repository.h"
#include "domain/repositories/server_health_repository.h"
#include "domain/repositories/settings_repository.h"
#include "domain/repositories/tickets_repository.h"
#include "shared/text_form.h"

// Repositories that record each call as "operation arguments" and answer with
// `failure` (or a fixed success value when failure is null).
namespace DomainFakes {

// dump() with its default indent gives single-line JSON, so a recorded call stays on one line;
// ordered_json keeps keys in insertion order, so the text is stable between runs.
inline QString describe(const nlohmann::ordered_json &json) { return QString::fromStdString(json.dump()); }
// Describes each map in turn and wraps the results in brackets, so two maps become "[first,
// second]".
inline QString describe(const QList<BodyMap> &maps) {
    QStringList parts;
    for (const auto &m : maps) parts.append(describe(m));
    return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
}
// Chosen over the generic template for any QList: qint64 lists are written out in full, while any
// other element type gives only the count, so three CheckProxyModel entries record as "3".
template <typename T>
QString describe(const QList<T> &items) {
    if constexpr (std::is_same_v<T, qint64>)
        return TextForm::value(items);
    else
        return QString::number(items.size());
}
// A ticket is recorded by its name alone and a message by its text alone.
inline QString describe(const CreateTicketModel &m) { return m.name; }
inline QString describe(const CreateTicketMessageModel &m) { return m.text; }
// Fallback for any argument type that no more specific overload matches.
template <typename T>
QString describe(const T &value) {
    return TextForm::value(value);
}

struct Recorder {
    // Starts as a serverDefined exception built with 422; while it tests true, every answer
    // returns it in place of the success value.
    RemoteExceptionPtr failure = makeRemoteException(RemoteExceptionKind::serverDefined, 422);
    // One entry per call, in call order; nothing here ever clears it.
    QStringList calls;

    template <typename... Args>
    void record(const char *operation, const Args &...args) {
        // The operation is read as Latin-1, which suits the ASCII names passed here.
        QStringList parts{QString::fromLatin1(operation)};
        (parts.append(describe(args)), ...);
        // Pieces are joined by single spaces, so fetchTicketMessages records its name followed by
        // id, pageSize and offset in that order.
        calls.append(parts.join(QLatin1Char(' ')));
    }
    // answer does not record; each method calls record first and then answers.
    template <typename T>
    Result<T> answer(T success) const {
        // A set failure takes precedence, so the success value built by the caller is dropped.
        if (failure) return failure;
        return success;
    }
};

class FakeProxyRepository : public ProxyRepository, public Recorder {
public:
    QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> fetchProxy(QueryMap q) override {
        record("fetchProxy", q);
        // The default success is a page holding one ProxyModel with id 1 and a true flag, while
        // the other list fetches answer with empty pages.
        co_return answer(PaginationResponseModel<ProxyModel>{{ProxyModel{.id = 1}}, true});
    }
    QCoro::Task<Result<qint64>> fetchProxyCount(QueryMap q) override {
        record("fetchProxyCount", q);
        // The explicit qint64 stops T being deduced as int from the literal 1, which keeps the
        // result as the declared Result<qint64>.
        co_return answer<qint64>(1);
    }
    QCoro::Task<Result<PaginationResponseModel<qint64>>> fetchProxyIds(QueryMap q) override {
        record("fetchProxyIds", q);
        co_return answer(PaginationResponseModel<qint64>{});
    }
    QCoro::Task<Result<PaginationResponseModel<QString>>> fetchProxyIps(QueryMap q) override {
        record("fetchProxyIps", q);
        co_return answer(PaginationResponseModel<QString>{});
    }
    QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> fetchMtProxies(QueryMap q) override {
        record("fetchMtProxies", q);
        co_return answer(PaginationResponseModel<MtProxyModel>{});
    }
    QCoro::Task<Result<QMap<qint64, qint64>>> fetchTodaysTraffic(QList<qint64> ids) override {
        record("fetchTodaysTraffic", ids);
        co_return answer(QMap<qint64, qint64>{});
    }
    QCoro::Task<Result<nlohmann::ordered_json>> enableProtocol(qint64 id, QString protocol) override {
        record("enableProtocol", id, protocol);
        co_return answer(nlohmann::ordered_json::object());
    }
    QCoro::Task<Result<bool>> changeTypeProxy(QList<BodyMap> choices) override {
        record("changeTypeProxy", choices);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> putIdSelectedProxy(qint64 id) override {
        record("putIdSelectedProxy", id);
        co_return answer(true);
    }
    QCoro::Task<Result<std::optional<qint64>>> getIdSelectedProxy() override {
        record("getIdSelectedProxy");
        co_return answer(std::optional<qint64>{});
    }
    QCoro::Task<Result<bool>> putProxyAccessIp(BodyMap body, qint64 id) override {
        record("putProxyAccessIp", body, id);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> deleteProxyAccessIp(QueryMap ids) override {
        record("deleteProxyAccessIp", ids);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> putProxyTags(BodyMap body, qint64 id) override {
        record("putProxyTags", body, id);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> deleteProxyTags(QueryMap ids) override {
        record("deleteProxyTags", ids);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> changeNotes(BodyMap body, qint64 id) override {
        record("changeNotes", body, id);
        co_return answer(true);
    }
    QCoro::Task<Result<PublicIpInfoModel>> fetchPublicIpInfo() override {
        record("fetchPublicIpInfo");
        co_return answer(PublicIpInfoModel{});
    }
};

class FakeOrdersRepository : public OrdersRepository, public Recorder {
public:
    QCoro::Task<Result<PaginationResponseModel<OrderModel>>> fetchOrders(QueryMap q) override {
        record("fetchOrders", q);
        co_return answer(PaginationResponseModel<OrderModel>{});
    }
};

class FakeDirectoryRepository : public DirectoryRepository, public Recorder {
public:
    QCoro::Task<Result<QList<CountryModel>>> fetchCountries() override {
        record("fetchCountries");
        co_return answer(QList<CountryModel>{});
    }
    QCoro::Task<Result<ContentModel>> fetchContent(QString key, QString language) override {
        record("fetchContent", key, language);
        co_return answer(ContentModel{});
    }
};

class FakeServerHealthRepository : public ServerHealthRepository, public Recorder {
public:
    QCoro::Task<Result<bool>> checkServerHealth() override {
        record("checkServerHealth");
        co_return answer(true);
    }
};

class FakeAuthRepository : public AuthRepository, public Recorder {
public:
    // The value fetchIsAuth returns; it is false until a test sets it and does not depend on
    // failure.
    bool hasToken = false;
    QCoro::Task<Result<bool>> requestLogin(BodyMap b) override {
        record("requestLogin", b);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> requestRegistration(BodyMap b) override {
        record("requestRegistration", b);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> requestRecoveryPassword(BodyMap b) override {
        record("requestRecoveryPassword", b);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> requestConfirmationRecoveryPassword(BodyMap b) override {
        record("requestConfirmationRecoveryPassword", b);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> requestRefreshToken() override {
        record("requestRefreshToken");
        co_return answer(true);
    }
    // Records the call but ignores failure and always reports true.
    QCoro::Task<bool> requestLogout() override {
        record("requestLogout");
        co_return true;
    }
    QCoro::Task<bool> fetchIsAuth() override {
        record("fetchIsAuth");
        // Like requestLogout, this bypasses answer, so failure never affects it.
        co_return hasToken;
    }
    QCoro::Task<Result<bool>> acceptTerms() override {
        record("acceptTerms");
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> fetchAcceptTerms() override {
        record("fetchAcceptTerms");
        co_return answer(true);
    }
};

class FakeSettingsRepository : public SettingsRepository, public Recorder {
public:
    QCoro::Task<Result<UserModel>> fetchUser() override {
        record("fetchUser");
        co_return answer(UserModel{});
    }
    QCoro::Task<Result<SettingsModel>> fetchSettingsUser(bool takeMock) override {
        record("fetchSettingsUser", takeMock);
        // takeMock is recorded, so a test can tell a mock fetch from a real one.
        co_return answer(SettingsModel{});
    }
    QCoro::Task<Result<bool>> updatePassword(BodyMap b) override {
        record("updatePassword", b);
        co_return answer(true);
    }
    QCoro::Task<Result<PaginationResponseModel<AccessIpModel>>> fetchAccessIp(QueryMap q) override {
        record("fetchAccessIp", q);
        co_return answer(PaginationResponseModel<AccessIpModel>{});
    }
    QCoro::Task<Result<bool>> createAccessIp(BodyMap b) override {
        record("createAccessIp", b);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> deleteAccessIp(qint64 id) override {
        record("deleteAccessIp", id);
        co_return answer(true);
    }
    QCoro::Task<Result<PaginationResponseModel<TagsModel>>> fetchTags(QueryMap q) override {
        record("fetchTags", q);
        co_return answer(PaginationResponseModel<TagsModel>{});
    }
    QCoro::Task<Result<bool>> createTags(BodyMap b) override {
        record("createTags", b);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> deleteTags(qint64 id) override {
        record("deleteTags", id);
        co_return answer(true);
    }
    QCoro::Task<Result<QList<FAQModel>>> fetchFAQ(QueryMap q) override {
        record("fetchFAQ", q);
        co_return answer(QList<FAQModel>{});
    }
    QCoro::Task<Result<QString>> fetchProtocol() override {
        record("fetchProtocol");
        co_return answer(QString());
    }
    QCoro::Task<Result<bool>> changeProtokol(QString protocol) override {
        record("changeProtokol", protocol);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> fetchFlagPushNotification() override {
        record("fetchFlagPushNotification");
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> changeFlagPushNotification(bool enabled) override {
        record("changeFlagPushNotification", enabled);
        co_return answer(true);
    }
    QCoro::Task<Result<QList<ProxyCheckResultModel>>> checkProxy(QList<CheckProxyModel> proxies) override {
        record("checkProxy", proxies);
        co_return answer(QList<ProxyCheckResultModel>{});
    }
    QCoro::Task<Result<QList<CheckResultSpeedModel>>> checkSpeed(QList<ProxyModel> proxies,
                                                                 TypeProxyEnum fallback) override {
        // The proxies are recorded as their count and the fallback through the generic overload.
        record("checkSpeed", proxies, fallback);
        co_return answer(QList<CheckResultSpeedModel>{});
    }
    QCoro::Task<Result<bool>> deleteAccount() override {
        record("deleteAccount");
        co_return answer(true);
    }
};

class FakeTicketsRepository : public TicketsRepository, public Recorder {
public:
    QCoro::Task<Result<TicketListModel>> fetchTickets(QueryMap q) override {
        record("fetchTickets", q);
        co_return answer(TicketListModel{});
    }
    QCoro::Task<Result<QList<MessageModel>>> fetchTicketMessages(qint64 id, qint64 pageSize, qint64 offset) override {
        record("fetchTicketMessages", id, pageSize, offset);
        co_return answer(QList<MessageModel>{});
    }
    QCoro::Task<Result<TicketModel>> createTicket(CreateTicketModel ticket) override {
        record("createTicket", ticket);
        co_return answer(TicketModel{});
    }
    QCoro::Task<Result<bool>> createTicketMessage(qint64 id, CreateTicketMessageModel message) override {
        // The id comes first, then the message text.
        record("createTicketMessage", id, message);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> markTicketMessagesViewed(qint64 id, qint64 last) override {
        record("markTicketMessagesViewed", id, last);
        co_return answer(true);
    }
};

}  // namespace DomainFakes
