#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/network/clients/settings_app_server_api_client.h"
#include "data/remote/settings/access_ip_data.h"
#include "data/remote/settings/faq_data.h"
#include "data/remote/settings/tags_data.h"
#include "data/remote/settings/user_data.h"
#include "shared/request_maps.h"

// The user and settings endpoints, on the settings client (bearer token,
// silent re-login on 401). Maps go out as the caller built them; ids are
// written into paths in decimal.
class SettingsApiService {
public:
    explicit SettingsApiService(std::shared_ptr<SettingsAppServerApiClient> client) : m_client(std::move(client)) {}

    // GET "/user".
    QCoro::Task<UserData> requestFetchUser();
    // GET "/tags" with the query → a list of tags.
    QCoro::Task<QList<TagsData>> requestGetTags(QueryMap query);
    // PUT "/tags" with [body].
    QCoro::Task<nlohmann::ordered_json> requestCreateTags(BodyMap body);
    // DELETE "/tags/<id>" with "tag_id" = id.
    QCoro::Task<nlohmann::ordered_json> requestDeleteTags(qint64 tagId);
    // GET "/accessips" with the query → a list of access IPs.
    QCoro::Task<QList<AccessIpData>> requestGetAccessIP(QueryMap query);
    // PUT "/accessips" with [body].
    QCoro::Task<nlohmann::ordered_json> requestCreateAccessIP(BodyMap body);
    // DELETE "/accessips/<id>" with "accessip_id" = id.
    QCoro::Task<nlohmann::ordered_json> requestDeleteAccessIp(qint64 accessIpId);
    // GET "/faq" → every entry of every category, in order; an answer
    // without "categories", or a category without "entries", throws JsonTypeError.
    QCoro::Task<QList<FAQData>> requestGetFaq(QueryMap query);
    // POST "/set-password" with the body.
    QCoro::Task<nlohmann::ordered_json> requestResetPassword(BodyMap body);
    // POST "/send-deletion-link" → true once the request succeeded.
    QCoro::Task<bool> requestDeleteAccount();

    static QList<FAQData> faqEntries(const nlohmann::ordered_json &answer);

private:
    std::shared_ptr<SettingsAppServerApiClient> m_client;
};
