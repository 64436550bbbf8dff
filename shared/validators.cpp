/*
 * Checks for what a user types as a password, e-mail address and proxy host and port. Each check
 * runs on any text, also an empty one, and answers true or false without throwing. The regular
 * expressions are built once, on first use, and kept in function-local statics. IPv4, IPv6 and
 * port text are checked by hand, part by part, instead of by a pattern.
 */
#include "shared/validators.h"

#include <QRegularExpression>

namespace {

// The patterns end in \z rather than $: PCRE's $ also matches before a final
// line feed, which would let "name@host.com\n" through.

// "[\w-\.]" written as "[\w.\-]": PCRE2 refuses a range that starts at a class.
const QRegularExpression &emailShapedPattern() {
    static const QRegularExpression re(QStringLiteral(R"(\A[\w.\-]+@([\w\-]+\.)+[\w\-]{2,4}\z)"));
    return re;
}

const QRegularExpression &emailPattern() {
    static const QRegularExpression re(QStringLiteral(
        R"(\A(?=.{1,64}@.{3,255}\z)([a-zA-Z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-zA-Z0-9!#$%&'*+/=?^_`{|}~-]+)*))"
        R"(@((?:(?!-)[a-zA-Z0-9-]{1,63}(?<!-)\.)+[a-zA-Z]{2,})\z)"));
    return re;
}

const QRegularExpression &hostNamePattern() {
    // The lookahead limits the whole name to 1 to 253 characters. Each dot-separated label is 1 to
    // 63 letters or digits, with hyphens allowed only inside it, so "-a.com" and "a..com" fail.
    static const QRegularExpression re(
        QStringLiteral(R"(\A(?=.{1,253}\z)(?:[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?))"
                       R"((?:\.(?:[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?))*\z)"));
    return re;
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isHexDigit(QChar c) { return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool isRussianLetter(QChar c) {
    const char16_t u = c.unicode();
    // The range U+0410 to U+044F covers А to я. Ё (U+0401) and ё (U+0451) lie outside it, so they
    // are listed on their own.
    return (u >= u'А' && u <= u'я') || u == u'ё' || u == u'Ё';
}

// Dotted decimal, four parts of 0-255 without leading zeros.
bool isIpv4(QStringView text) {
    const auto parts = text.split(u'.');
    if (parts.size() != 4) return false;
    for (QStringView part : parts) {
        // Rejects parts such as "01" and "1234". After this check a part has at most 3 digits, so
        // toInt() below cannot overflow.
        if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part[0] == u'0')) return false;
        for (QChar c : part)
            if (!isAsciiDigit(c)) return false;
        if (part.toInt() > 255) return false;
    }
    return true;
}

// An IPv6 literal without brackets or zone: up to eight groups of 1-4 hex digits,
// at most one "::", optionally ending in an IPv4 address worth two groups.
bool isIpv6(QStringView text) {
    // The shortest literal, "::", has two characters.
    if (text.size() < 2) return false;
    const qsizetype gap = text.indexOf(u"::");
    // Searching again from gap + 1 also catches an overlapping ":::". In "a:::b" the first "::" is
    // at 1 and the second at 2.
    if (gap >= 0 && text.indexOf(u"::", gap + 1) >= 0) return false;

    auto countGroups = [](QStringView side, bool mayEndInIpv4, int &groups) {
        if (side.isEmpty()) return true;
        const auto parts = side.split(u':');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QStringView part = parts[i];
            // Only the last part of a side that may end in IPv4 can be dotted, and it counts as
            // two groups. An empty part from a stray single colon fails below.
            if (i == parts.size() - 1 && mayEndInIpv4 && part.contains(u'.')) {
                if (!isIpv4(part)) return false;
                groups += 2;
                continue;
            }
            if (part.isEmpty() || part.size() > 4) return false;
            for (QChar c : part)
                if (!isHexDigit(c)) return false;
            ++groups;
        }
        return true;
    };

    int groups = 0;
    if (gap < 0) return countGroups(text, true, groups) && groups == 8;
    if (!countGroups(text.left(gap), false, groups) || !countGroups(text.mid(gap + 2), true, groups)) return false;
    // The "::" stands for at least one group, so the written groups may total at most 7. For "::1"
    // the left side is empty and the right side gives 1.
    return groups <= 7;
}

}  // namespace

bool isValidPassword(const QString &text) {
    if (text.size() < 8) return false;
    // Rejects text that looks like an e-mail address, even when it meets every other rule.
    if (emailShapedPattern().match(text).hasMatch()) return false;
    bool capital = false, small = false, digit = false;
    for (QChar c : text) {
        // Only ASCII A-Z, a-z and 0-9 count here. Other letters and digits neither help nor hurt.
        capital = capital || (c >= u'A' && c <= u'Z');
        small = small || (c >= u'a' && c <= u'z');
        digit = digit || isAsciiDigit(c);
    }
    if (!capital || !small) return false;
    if (text.contains(u' ')) return false;
    for (QChar c : text)
        if (isRussianLetter(c)) return false;
    return digit;
}

bool isValidEmail(const QString &text) { return emailPattern().match(text).hasMatch(); }

bool isValidProxyHost(const QString &text) {
    return isIpv4(text) || isIpv6(text) || hostNamePattern().match(text).hasMatch();
}

bool isValidProxyPort(const QString &text) {
    // Surrounding white space is ignored, so " 8080 " is accepted.
    QStringView digits = QStringView(text).trimmed();
    bool negative = false;
    if (!digits.isEmpty() && (digits[0] == u'+' || digits[0] == u'-')) {
        negative = digits[0] == u'-';
        digits = digits.mid(1);
    }
    int base = 10;
    // Requires more than two characters, so a bare "0x" stays decimal and then fails on the 'x'.
    if (digits.size() > 2 && digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X')) {
        base = 16;
        digits = digits.mid(2);
    }
    if (digits.isEmpty()) return false;
    for (QChar c : digits)
        if (base == 16 ? !isHexDigit(c) : !isAsciiDigit(c)) return false;
    // Leading zeros must not count against the range.
    while (digits.size() > 1 && digits[0] == u'0') digits = digits.mid(1);
    // More than five significant digits is always out of range, and the check keeps toInt from
    // overflowing. "0x10000" passes here with 5 digits but parses to 65536 and fails below.
    if (digits.size() > 5) return false;
    const int value = digits.toInt(nullptr, base);
    // A sign is parsed and then refused if it is '-', so "-80" fails and "+80" passes.
    return !negative && value >= 1 && value <= 65535;
}
