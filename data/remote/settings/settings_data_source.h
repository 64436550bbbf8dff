/*
 * The abstract set of settings operations that the settings repository calls. Each operation is an
 * awaitable task that yields a Result, so callers handle success and failure the same way whatever
 * the source is. Each implementation chooses where every answer comes from: the backend, stored
 * preferences, local network checks or fixed payloads. Mutations that carry no data back report
 * only a bool.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "domain/entities/access_ip_model.h"
#include "domain/entities/check_proxy_model.h"
#include "domain/entities/check_result_speed_model.h"
#include "domain/entities/faq_model.h"
#include "domain/entities/pagination_response_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/settings_model.h"
#include "domain/entities/tags_model.h"
#include "domain/entities/user_model.h"
#include "shared/enums/type_proxy_enum.h"
#include "shared/request_maps.h"
#include "shared/result.h"

// Where the settings repository gets its answers: the backend, the locally
// kept settings and the two network tools ("remote"), or fixed payloads
// ("mock", which also serves the notification settings).
class SettingsDataSource {
public:
    // A virtual destructor, so an implementation held through a pointer to this interface is
    // destroyed completely.
    virtual ~SettingsDataSource() = default;

    virtual QCoro::Task<Result<UserModel>> fetchUser() = 0;
    virtual QCoro::Task<Result<SettingsModel>> fetchSettingsUser() = 0;
    virtual QCoro::Task<Result<bool>> updatePassword(BodyMap body) = 0;
    // The access IPs come back as one page; the query gives the caller's paging parameters.
    virtual QCoro::Task<Result<PaginationResponseModel<AccessIpModel>>> fetchAccessIp(QueryMap query) = 0;
    virtual QCoro::Task<Result<bool>> createAccessIp(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> deleteAccessIp(qint64 accessIpId) = 0;
    virtual QCoro::Task<Result<PaginationResponseModel<TagsModel>>> fetchTags(QueryMap query) = 0;
    virtual QCoro::Task<Result<bool>> createTags(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> deleteTags(qint64 tagId) = 0;
    virtual QCoro::Task<Result<QList<FAQModel>>> fetchFAQ(QueryMap query) = 0;
    virtual QCoro::Task<Result<bool>> deleteAccount() = 0;
    // In the remote implementation this pair and the push-notification pair read and write the
    // preference store, not the backend.
    virtual QCoro::Task<Result<QString>> fetchProtocol() = 0;
    virtual QCoro::Task<Result<bool>> changeProtocol(QString protocol) = 0;
    virtual QCoro::Task<Result<bool>> fetchFlagPushNotification() = 0;
    virtual QCoro::Task<Result<bool>> changeFlagPushNotification(bool enabled) = 0;
    // The check results are not promised to match the input in count or order: a proxy the checker
    // cannot finish is left out.
    virtual QCoro::Task<Result<QList<ProxyCheckResultModel>>> checkProxy(QList<CheckProxyModel> proxies) = 0;
    // fallback is handed to the speed test as given; this interface attaches no meaning of its own
    // to it.
    virtual QCoro::Task<Result<QList<CheckResultSpeedModel>>> checkSpeed(QList<ProxyModel> proxies,
                                                                         TypeProxyEnum fallback) = 0;
};
