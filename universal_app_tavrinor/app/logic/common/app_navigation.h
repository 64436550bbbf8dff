#pragma once

#include <memory>

class NavigationService;

// The run's navigation service as the stores reach it: from the process's
// service locator at the moment of use; null (logged) when the run has none,
// as in tests of a store alone.
std::shared_ptr<NavigationService> appNavigation();
