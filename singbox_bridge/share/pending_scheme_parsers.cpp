// Placeholders for the schemes whose parsers are not written yet: the import
// reports them as failed links instead of crashing. Each family's parser file
// replaces its functions here.
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"

namespace share {

namespace {

[[noreturn]] void notYetSupported(const std::string &link) {
    const std::string scheme = text::lower(std::string_view(link).substr(0, link.find("://")));
    throw ShareParseException("Share scheme \"" + scheme + "\" is not supported yet");
}

}  // namespace

Json parseVless(const std::string &link, TagAllocator &, ShareParseWarnings &) { notYetSupported(link); }
Json parseVmess(const std::string &link, TagAllocator &, ShareParseWarnings &) { notYetSupported(link); }
Json parseTrojan(const std::string &link, TagAllocator &, ShareParseWarnings &) { notYetSupported(link); }
Json parseSsh(const std::string &link, TagAllocator &, ShareParseWarnings &) { notYetSupported(link); }
Json parseSnell(const std::string &link, TagAllocator &, ShareParseWarnings &) { notYetSupported(link); }
Json parseNaive(const std::string &link, TagAllocator &, ShareParseWarnings &) { notYetSupported(link); }
Json parseHysteria(const std::string &link, TagAllocator &, ShareParseWarnings &) { notYetSupported(link); }
Json parseHysteria2(const std::string &link, TagAllocator &, ShareParseWarnings &) { notYetSupported(link); }
Json parseTuic(const std::string &link, TagAllocator &, ShareParseWarnings &) { notYetSupported(link); }
Json parseAnytls(const std::string &link, TagAllocator &, ShareParseWarnings &) { notYetSupported(link); }

}  // namespace share
