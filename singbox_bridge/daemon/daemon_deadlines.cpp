/*
 * Gives each daemon call its deadline by scaling one of three base bounds through TimeScale on
 * every call. Queries get kQuery, long commands kCommand, and select, URL test and close-all
 * kQuickCommand.
 */
#include "singbox_bridge/daemon/daemon_deadlines.h"

#include "shared/time_scale.h"

using std::chrono::milliseconds;

milliseconds DaemonDeadlines::getDaemonInfo() { return TimeScale::scaled(kQuery); }
milliseconds DaemonDeadlines::serviceStatusQuery() { return TimeScale::scaled(kQuery); }
milliseconds DaemonDeadlines::startService() { return TimeScale::scaled(kCommand); }
milliseconds DaemonDeadlines::stopService() { return TimeScale::scaled(kCommand); }
milliseconds DaemonDeadlines::checkConfig() { return TimeScale::scaled(kCommand); }
// Calls that share a base bound always return the same scaled value.
milliseconds DaemonDeadlines::selectOutbound() { return TimeScale::scaled(kQuickCommand); }
milliseconds DaemonDeadlines::urlTest() { return TimeScale::scaled(kQuickCommand); }
milliseconds DaemonDeadlines::closeAllConnections() { return TimeScale::scaled(kQuickCommand); }
