/*
 * Checks that text starts with a scheme: a letter, then letters, digits, '+', '-' or '.', then a
 * colon.
 */
#include <cctype>

#include "host/plugins/url_opener.h"

bool hasUrlScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    // Needing the colon at index 2 or later rejects "C:\x" (colon at 1) and accepts "ab:".
    if (colon == std::string_view::npos || colon < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}
