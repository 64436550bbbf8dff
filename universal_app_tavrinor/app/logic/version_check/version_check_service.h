#pragma once

// Whether this version of the client may still be used.
class VersionCheckService {};
