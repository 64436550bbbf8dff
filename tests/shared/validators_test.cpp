/*
 * Table tests for the four input validators: password, e-mail, proxy host and proxy port. Each
 * test hands a list of text and expected verdicts to one helper, which calls the checker on every
 * row and names the failing text in quotes. An empty QString is invalid for all four.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "shared/validators.h"

namespace {

// One table row: the text to check and whether the validator should accept it.
struct Case {
    QString text;
    bool valid;
};

// Takes a plain function pointer, so any of the four validators fits; the quotes printed around
// the text on a mismatch make leading or trailing whitespace visible.
void expectTable(bool (*check)(const QString &), std::initializer_list<Case> cases) {
    for (const Case &c : cases) EXPECT_EQ(check(c.text), c.valid) << '"' << c.text.toStdString() << '"';
}

}  // namespace

// The rows give the password rules: at least 8 characters with a digit, a small letter and a Latin
// capital A-Z, no U+0020 space, no Cyrillic letter, and no text whose whole shape is an e-mail
// address with a last part of at most 4 letters. Other non-Latin characters, such as é and a CJK
// character, are allowed.
TEST(ValidatorsTest, Password) {
    expectTable(isValidPassword, {
                                     {QStringLiteral("Abcdefg1"), true},
                                     {QStringLiteral("Abcdef1"), false},   // 7 characters
                                     {QStringLiteral("Abcdefgh"), false},  // no digit
                                     {QStringLiteral("abcdefg1"), false},  // no capital
                                     {QStringLiteral("ABCDEFG1"), false},  // no small letter
                                     {QStringLiteral("Ábcdefg1"), false},  // capital is not Latin A-Z
                                     {QStringLiteral("Abcd efg1"), false},
                                     {QStringLiteral("Abcd\tefg1"), true},  // only U+0020 counts as a space
                                     {QStringLiteral("Abcdefg1ж"), false},
                                     {QStringLiteral("Abcdefg1ё"), false},
                                     {QStringLiteral("Abcdefg1Ё"), false},
                                     {QStringLiteral("Abcdefg1Я"), false},
                                     {QStringLiteral("Abc1@mail.com"), false},  // shaped like an e-mail address
                                     {QStringLiteral("Ab-c.1@my-mail.co.uk"), false},
                                     {QStringLiteral("Abc1@mail.company"), true},  // last part longer than 4
                                     {QStringLiteral("Abc1@mail.com\n"), true},    // the shape must match whole
                                     {QStringLiteral("Abcdefg1\u00e9\u4e2d"), true},
                                     {QString(), false},
                                 });
}

// The rows give the e-mail rules: a local part of at most 64 characters (local64 passes, one more
// fails) that may hold symbols such as + ! # $ but no leading, trailing or doubled dot; domain
// labels of at most 63 characters with no hyphen at either end; a last label of two or more
// letters and no digits. A Cyrillic letter, a leading space, a trailing newline or a second @
// makes the address invalid.
TEST(ValidatorsTest, Email) {
    const QString local64(64, u'a');
    const QString label63(63, u'b');
    expectTable(isValidEmail, {
                                  {QStringLiteral("a@b.cc"), true},
                                  {QStringLiteral("a@b.c"), false},
                                  {QStringLiteral("a@b"), false},
                                  {QStringLiteral(".a@b.cc"), false},
                                  {QStringLiteral("a.@b.cc"), false},
                                  {QStringLiteral("a..b@b.cc"), false},
                                  {QStringLiteral("a.b@b.cc"), true},
                                  {QStringLiteral("a@-b.cc"), false},
                                  {QStringLiteral("a@b-.cc"), false},
                                  {QStringLiteral("a@b-c.cc"), true},
                                  {QStringLiteral("a@1.cc"), true},
                                  {QStringLiteral("a@b.c1"), false},
                                  {QStringLiteral("user+tag!#$%&'*/=?^_`{|}~-@mail.example.com"), true},
                                  {local64 + QStringLiteral("@b.cc"), true},
                                  {local64 + QStringLiteral("a@b.cc"), false},
                                  {QStringLiteral("a@") + label63 + QStringLiteral(".cc"), true},
                                  {QStringLiteral("a@b") + label63 + QStringLiteral(".cc"), false},
                                  {QStringLiteral("яa@b.cc"), false},
                                  {QStringLiteral("a@bб.cc"), false},
                                  {QStringLiteral("a@b.ccж"), false},
                                  {QStringLiteral("a@b.cc\n"), false},
                                  {QStringLiteral(" a@b.cc"), false},
                                  {QStringLiteral("a@@b.cc"), false},
                                  {QString(), false},
                              });
}

TEST(ValidatorsTest, ProxyHost) {
    const QString label63(63, u'a');
    // Four 63-letter labels joined by dots make 255 characters; left(253) cuts two letters from
    // the last label, giving a 253-character name whose labels are all still valid, so only the
    // total length is at stake in the two rows that use it.
    const QString name253 = QStringList(4, QString(label63)).join(u'.').left(253);
    // IPv6 text is accepted in full, shortened and IPv4-tail forms, but not in brackets, with more
    // than eight groups, with two :: or with a group over four hex digits. Names take letters,
    // digits and inner hyphens per label, dots only between labels, no trailing dot, no underscore
    // or space.
    expectTable(isValidProxyHost, {
                                      {QStringLiteral("127.0.0.1"), true},
                                      {QStringLiteral("::1"), true},
                                      {QStringLiteral("::"), true},
                                      {QStringLiteral("fe80::1"), true},
                                      {QStringLiteral("2001:db8::8a2e:370:7334"), true},
                                      {QStringLiteral("2001:0db8:0000:0000:0000:ff00:0042:8329"), true},
                                      {QStringLiteral("::ffff:192.0.2.1"), true},
                                      {QStringLiteral("1:2:3:4:5:6:7:8:9"), false},
                                      {QStringLiteral("1::2::3"), false},
                                      {QStringLiteral("12345::1"), false},
                                      {QStringLiteral("[::1]"), false},
                                      {QStringLiteral("proxy-1"), true},
                                      {QStringLiteral("proxy.example.com"), true},
                                      {QStringLiteral("-proxy"), false},
                                      {QStringLiteral("proxy-"), false},
                                      {QStringLiteral("proxy.-a.com"), false},
                                      {QStringLiteral("a..b"), false},
                                      {QStringLiteral("example.com."), false},
                                      {QStringLiteral(".example.com"), false},
                                      {QStringLiteral("proxy_1"), false},
                                      {QStringLiteral("ex ample.com"), false},
                                      {QStringLiteral("host\n"), false},
                                      {QStringLiteral("999.999.999.999"), true},  // all-digit labels are names
                                      {label63, true},
                                      {label63 + u'a', false},
                                      {name253, true},
                                      {name253 + u'a', false},
                                      {QString(), false},
                                  });
}

TEST(ValidatorsTest, ProxyPort) {
    // The rows give the port rules: surrounding whitespace and one leading + are allowed, leading
    // zeros are read as decimal, a 0x or 0X prefix reads hex, and the value must fall in 1 to
    // 65535, so 0x10000 and the long digit string fail. A minus sign, hex digits without the
    // prefix, a fraction, an exponent or an inner space all fail.
    expectTable(isValidProxyPort, {
                                      {QStringLiteral("1"), true},
                                      {QStringLiteral("65535"), true},
                                      {QStringLiteral("0"), false},
                                      {QStringLiteral("65536"), false},
                                      {QStringLiteral("-1"), false},
                                      {QString(), false},
                                      {QStringLiteral(" "), false},
                                      {QStringLiteral("80a"), false},
                                      {QStringLiteral(" 8080 "), true},
                                      {QStringLiteral("\t8080\n"), true},
                                      {QStringLiteral("+8080"), true},
                                      {QStringLiteral("+-8080"), false},
                                      {QStringLiteral("00080"), true},
                                      {QStringLiteral("0x1F90"), true},
                                      {QStringLiteral("0X1f90"), true},
                                      {QStringLiteral("-0x1F90"), false},
                                      {QStringLiteral("0x10000"), false},
                                      {QStringLiteral("0x"), false},
                                      {QStringLiteral("1F90"), false},
                                      {QStringLiteral("8080.0"), false},
                                      {QStringLiteral("1e3"), false},
                                      {QStringLiteral("80 80"), false},
                                      {QStringLiteral("99999999999999999999999"), false},
                                  });
}
