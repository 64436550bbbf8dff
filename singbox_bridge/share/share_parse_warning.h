#pragma once

#include <string>
#include <vector>

// A problem met while parsing one link: a failure of that link, or a doubtful
// value that was used anyway. Like the exception it may quote the link.
struct ShareParseWarning {
    std::string message;
    std::string link;  // trimmed, as handed to the scheme parser

    // "<message> (<link>)"
    std::string toString() const { return message + " (" + link + ")"; }
};

using ShareParseWarnings = std::vector<ShareParseWarning>;
