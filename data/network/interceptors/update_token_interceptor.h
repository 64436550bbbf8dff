#pragma once

#include <memory>

#include "data/network/auth/refresh_token_repository.h"
#include "data/network/auth/token_store.h"
#include "data/storage/preference/app_preferences.h"
#include "data/network/interceptors/base_interceptor.h"

// On a 401: signs in again with the stored e-mail address and password, and
// sends the failed request once more with the new token through a new HTTP
// client (logging only) on the same base URL. When that is impossible or
// fails in any way, the call ends with the shared refreshTokenFailed
// RemoteException.
class UpdateTokenInterceptor : public BaseInterceptor {
public:
    UpdateTokenInterceptor(std::shared_ptr<TokenStore> tokenStore,
                           std::shared_ptr<RefreshTokenRepository> refreshTokenRepository);
    UpdateTokenInterceptor(std::shared_ptr<AppPreferences> preferences,
                           std::shared_ptr<RefreshTokenRepository> refreshTokenRepository);

    QCoro::Task<InterceptorStep> onError(TransportException &error) override;
    QString name() const override { return QStringLiteral("UpdateTokenInterceptor"); }

    static InterceptorStep refreshFailed(const TransportException &error);

private:
    std::shared_ptr<TokenStore> m_tokenStore;
    std::shared_ptr<RefreshTokenRepository> m_refreshTokenRepository;
};
