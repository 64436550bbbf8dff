#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// Signs in again silently with the stored credentials.
class RefreshTokenRepository {
public:
    virtual ~RefreshTokenRepository() = default;
    // The new access token, or nothing; throws on transport failure.
    virtual QCoro::Task<std::optional<QString>> refreshToken() = 0;
};
