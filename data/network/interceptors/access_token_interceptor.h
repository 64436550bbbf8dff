#pragma once

#include <memory>

#include "data/network/auth/token_store.h"
#include "data/storage/preference/app_preferences.h"
#include "data/network/interceptors/base_interceptor.h"

// Puts "Authorization: Bearer <stored access token>" on every request; a
// request without a stored token is sent without the header.
class AccessTokenInterceptor : public BaseInterceptor {
public:
    explicit AccessTokenInterceptor(std::shared_ptr<TokenStore> tokenStore);
    explicit AccessTokenInterceptor(std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<InterceptorStep> onRequest(HttpRequest &request) override;
    QString name() const override { return QStringLiteral("AccessTokenInterceptor"); }

private:
    std::shared_ptr<TokenStore> m_tokenStore;
};
