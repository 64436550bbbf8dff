#pragma once

// The user's bought and own proxies, the current choice and the exit IP.
class ProxyService {};
