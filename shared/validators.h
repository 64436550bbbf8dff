#pragma once

#include <QString>

// Checks of what the user typed in the account and local-proxy forms. They never
// fail: any text, also an empty one, gives true or false. The messages shown
// for a failed check belong to the callers.

// An acceptable new password: at least 8 UTF-16 units, not shaped like an e-mail
// address, a Latin capital and a Latin small letter, no space (U+0020), no
// Russian letter, a decimal digit.
bool isValidPassword(const QString &text);

// A well-formed e-mail address (ASCII only; 1-64 characters before the "@",
// 3-255 after it).
bool isValidEmail(const QString &text);

// An IPv4 address in dotted form, an IPv6 address literal or a host name.
bool isValidProxyHost(const QString &text);

// An integer from 1 to 65535 as the standard integer parser reads it: white
// space around it ignored, an optional sign, "0x" for hexadecimal digits.
bool isValidProxyPort(const QString &text);
