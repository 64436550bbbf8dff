/*
 * Builds each settings request on the shared REST client: the method, path, query and body are
 * chosen here, and the client sends the request and decodes the answer into the requested type.
 * Most calls return the client's task directly. The FAQ and account-deletion calls are coroutines
 * that await the answer and then reshape it; the FAQ answer is flattened from categories into a
 * single list. Creations wrap the caller's single body in a one-element array, and deletions put
 * the id both in the path and in a query parameter.
 */
#include "data/remote/settings/settings_api_service.h"

#include "data/network/mappers/json_readers.h"

namespace {

// Returns a reference into the answer itself, so the answer must outlive the loop that uses the
// list. A missing key and a non-array value throw different messages, which tells the two cases
// apart in logs.
const nlohmann::ordered_json &requiredList(const nlohmann::ordered_json &object, const char *key) {
    const auto *list = JsonReaders::member(object, key);
    if (!list) throw JsonTypeError(std::string("\"") + key + "\": missing");
    if (!list->is_array())
        throw JsonTypeError(std::string("\"") + key + "\": expected a list, got " + list->type_name());
    return *list;
}

}  // namespace

QCoro::Task<UserData> SettingsApiService::requestFetchUser() {
    return m_client->request<UserData>(RestMethod::get, QStringLiteral("/user"));
}

QCoro::Task<QList<TagsData>> SettingsApiService::requestGetTags(QueryMap query) {
    return m_client->request<QList<TagsData>>(RestMethod::get, QStringLiteral("/tags"),
                                              {.queryParameters = std::move(query)});
}

QCoro::Task<nlohmann::ordered_json> SettingsApiService::requestCreateTags(BodyMap body) {
    // The backend takes a list of tags, so the single body is sent as [body]; for example
    // {"name":"a"} goes out as [{"name":"a"}].
    return m_client->request<nlohmann::ordered_json>(RestMethod::put, QStringLiteral("/tags"),
                                                     {.body = nlohmann::ordered_json::array({std::move(body)})});
}

QCoro::Task<nlohmann::ordered_json> SettingsApiService::requestDeleteTags(qint64 tagId) {
    // The id goes both into the path and into "tag_id"; for example id 7 gives "/tags/7?tag_id=7".
    return m_client->request<nlohmann::ordered_json>(RestMethod::delete_, QStringLiteral("/tags/%1").arg(tagId),
                                                     {.queryParameters = {{"tag_id", tagId}}});
}

QCoro::Task<QList<AccessIpData>> SettingsApiService::requestGetAccessIP(QueryMap query) {
    return m_client->request<QList<AccessIpData>>(RestMethod::get, QStringLiteral("/accessips"),
                                                  {.queryParameters = std::move(query)});
}

QCoro::Task<nlohmann::ordered_json> SettingsApiService::requestCreateAccessIP(BodyMap body) {
    return m_client->request<nlohmann::ordered_json>(RestMethod::put, QStringLiteral("/accessips"),
                                                     {.body = nlohmann::ordered_json::array({std::move(body)})});
}

QCoro::Task<nlohmann::ordered_json> SettingsApiService::requestDeleteAccessIp(qint64 accessIpId) {
    return m_client->request<nlohmann::ordered_json>(RestMethod::delete_,
                                                     QStringLiteral("/accessips/%1").arg(accessIpId),
                                                     {.queryParameters = {{"accessip_id", accessIpId}}});
}

// Example: {"categories":[{"entries":[e1,e2]},{"entries":[e3]}]} gives [e1,e2,e3]. The same
// JsonTypeError ends the parse for a non-object answer or category, and for a bad entry, so a
// single malformed entry loses the whole list.
QList<FAQData> SettingsApiService::faqEntries(const nlohmann::ordered_json &answer) {
    QList<FAQData> entries;
    for (const auto &category : requiredList(JsonReaders::requireObject(answer, "FAQ answer"), "categories")) {
        for (const auto &entry : requiredList(JsonReaders::requireObject(category, "FAQ category"), "entries"))
            entries.append(FAQData::fromJson(entry));
    }
    return entries;
}

QCoro::Task<QList<FAQData>> SettingsApiService::requestGetFaq(QueryMap query) {
    // A copy of the client is kept in the coroutine frame, so the client stays alive across the
    // suspension even if this service is destroyed first.
    const auto client = m_client;
    auto sent = client->request<nlohmann::ordered_json>(RestMethod::get, QStringLiteral("/faq"),
                                                        {.queryParameters = std::move(query)});
    // A transport or HTTP failure is thrown here and leaves the coroutine before any parsing
    // happens.
    const nlohmann::ordered_json answer = co_await std::move(sent);
    // Parsing runs only after the whole answer has arrived; its JsonTypeError propagates out of
    // the returned task.
    co_return faqEntries(answer);
}

QCoro::Task<nlohmann::ordered_json> SettingsApiService::requestResetPassword(BodyMap body) {
    return m_client->request<nlohmann::ordered_json>(RestMethod::post, QStringLiteral("/set-password"),
                                                     {.body = std::move(body)});
}

QCoro::Task<bool> SettingsApiService::requestDeleteAccount() {
    const auto client = m_client;
    auto sent = client->request<nlohmann::ordered_json>(RestMethod::post, QStringLiteral("/send-deletion-link"));
    // The answer body is discarded. Reaching the next line means only that the request did not
    // throw.
    co_await std::move(sent);
    co_return true;
}
