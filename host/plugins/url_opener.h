#pragma once

#include <string_view>

// Whether `url` starts with a URL scheme ("https:", "mailto:", ...) of at least
// two letters, so that a bare file name or a drive path ("C:\...") is never
// handed to the system's "open" action as if it were a link.
bool hasUrlScheme(std::string_view url);

// Opens `utf8Url` with the system's default handler (browser, mail program);
// whether it was handed over. The application applies its own scheme
// allow-list before it calls this.
bool openUrlWithSystem(const char *utf8Url);
