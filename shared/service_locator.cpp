/*
 * Provides the process-wide locator, built on the first call and reused afterwards.
 */
#include "shared/service_locator.h"

ServiceLocator &ServiceLocator::instance() {
    static ServiceLocator locator;
    return locator;
}
