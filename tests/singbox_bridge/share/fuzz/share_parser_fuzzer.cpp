// libFuzzer target for the share-link import: any input must give a profile
// that prints, or a ShareParseException. Anything else (another exception, a
// crash, a sanitizer report, a hang) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "singbox_bridge/share/share_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    try {
        const ShareParseResult result = ShareParser::parse(input);
        const std::string text = result.config.dump();
        if (text.empty()) __builtin_trap();
    } catch (const ShareParseException &e) {
        if (e.message().empty() && !input.empty()) {
            // Only a failure of every link may come without its own words, and
            // then the links' messages are joined; an empty message means none.
            __builtin_trap();
        }
    }
    return 0;
}
