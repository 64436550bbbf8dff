#pragma once

#include <QCoroTask>

#include "shared/result.h"

class ServerHealthRepository {
public:
    virtual ~ServerHealthRepository() = default;

    // True when some base URL answered; that URL is then the active one.
    virtual QCoro::Task<Result<bool>> checkServerHealth() = 0;
};
