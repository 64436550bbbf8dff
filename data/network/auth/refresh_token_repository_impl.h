#pragma once

#include <memory>

#include "data/network/api_base_url_switcher.h"
#include "data/network/auth/refresh_token_repository.h"
#include "data/network/auth/token_store.h"
#include "data/storage/preference/app_preferences.h"
#include "data/network/http/http_client.h"

// POST "/user/login" {"username": e-mail, "password": password} on the active
// base URL through its own HTTP client (logging only: no failover, no token
// interceptors, 90 s time-outs), and stores the "token" it gets back.
// Always owned by a shared_ptr: a call keeps the repository alive until it ends.
class RefreshTokenRepositoryImpl : public RefreshTokenRepository,
                                   public std::enable_shared_from_this<RefreshTokenRepositoryImpl> {
public:
    RefreshTokenRepositoryImpl(std::shared_ptr<TokenStore> tokenStore, std::shared_ptr<ApiBaseUrlSwitcher> switcher);
    RefreshTokenRepositoryImpl(std::shared_ptr<AppPreferences> preferences,
                               std::shared_ptr<ApiBaseUrlSwitcher> switcher);
    ~RefreshTokenRepositoryImpl() override;

    QCoro::Task<std::optional<QString>> refreshToken() override;

private:
    std::shared_ptr<TokenStore> m_tokenStore;
    std::shared_ptr<ApiBaseUrlSwitcher> m_switcher;
    std::unique_ptr<HttpClient> m_client;
};
