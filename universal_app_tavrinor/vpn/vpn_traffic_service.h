#pragma once

// The bytes downloaded through the user's own proxies, counted locally.
class VpnTrafficService {};
