/*
 * Every check returns the default data: up to date, no texts.
 */
#include "universal_app_tavrinor/app/logic/version_check/version_check_service.h"

QCoro::Task<VersionCheckData> VersionCheckService::check() { co_return VersionCheckData{}; }
