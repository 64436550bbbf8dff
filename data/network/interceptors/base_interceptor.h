#pragma once

#include "data/network/http/interceptor.h"

// Common base of the application's own interceptors; adds nothing.
class BaseInterceptor : public Interceptor {};
