#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/network/clients/directory_app_server_api_client.h"
#include "data/remote/directory/content_data.h"

// The directory endpoints: countries and content pages. Its client carries no
// token, so these work before sign-in.
class DirectoryApiService {
public:
    explicit DirectoryApiService(std::shared_ptr<DirectoryAppServerApiClient> client) : m_client(std::move(client)) {}

    // GET "/landing/countries" → the body as it came (an object with a "countries" array).
    QCoro::Task<nlohmann::ordered_json> requestGetCountries() {
        return m_client->request<nlohmann::ordered_json>(RestMethod::get, QStringLiteral("/landing/countries"));
    }
    // GET "/content" with "key" and "lang" → ContentData from an object body.
    QCoro::Task<ContentData> requestGetContent(QString key, QString lang) {
        return m_client->request<ContentData>(
            RestMethod::get, QStringLiteral("/content"),
            {.queryParameters = {{"key", key.toStdString()}, {"lang", lang.toStdString()}}});
    }

private:
    std::shared_ptr<DirectoryAppServerApiClient> m_client;
};
