/*
 * Pins the exact bytes Socks5Messages builds for the greeting, the username/password login and the
 * connect request. It also covers the empty result when a field cannot be expressed in its
 * one-byte length.
 */
#include <gtest/gtest.h>

#include "data/remote/checker/socks5_messages.h"

namespace {

// The greeting is version 05, a method count, then the methods: 00 alone, or 00 and 02 when a
// login is offered.
TEST(Socks5Messages, GreetingOffersTheLoginOnlyWhenAsked) {
    EXPECT_EQ(Socks5Messages::greeting(false), QByteArray::fromHex("050100"));
    EXPECT_EQ(Socks5Messages::greeting(true), QByteArray::fromHex("05020002"));
}

// The login is 01, then for each field a length byte and its UTF-8 bytes. "ab" becomes 02 61 62,
// and "pé" becomes 03 70 c3 a9 because é takes two bytes. Two empty fields give 01 00 00.
TEST(Socks5Messages, LoginCarriesUtf8LengthsAndRefusesWhatALengthByteCannotSay) {
    EXPECT_EQ(Socks5Messages::login(QStringLiteral("ab"), QStringLiteral("p\u00e9")), QByteArray::fromHex("0102616203"
                                                                                                          "70c3a9"));
    EXPECT_EQ(Socks5Messages::login(QString(), QString()), QByteArray::fromHex("010000"));
    EXPECT_TRUE(Socks5Messages::login(QString(255, QLatin1Char('u')), QString(255, QLatin1Char('p'))));
    EXPECT_FALSE(Socks5Messages::login(QString(256, QLatin1Char('u')), QStringLiteral("p")));
    // 128 characters of two UTF-8 bytes each are 256 bytes.
    EXPECT_FALSE(Socks5Messages::login(QStringLiteral("u"), QString(128, QChar(0x00e9))));
}

// The request starts 05 01 00, then the address type: 01 with four IPv4 bytes, 04 with sixteen
// IPv6 bytes, or 03 with a length byte (0a for the 10-character name) and the name. The port
// follows big-endian: 443 is 01bb, 80 is 0050, 8443 is 20fb.
TEST(Socks5Messages, ConnectRequestPicksTheAddressType) {
    struct Case {
        QString host;
        quint16 port;
        QByteArray expected;
    };
    const Case cases[] = {
        {QStringLiteral("127.0.0.1"), 443, QByteArray::fromHex("050100017f00000101bb")},
        {QStringLiteral("::1"), 80,
         QByteArray::fromHex("05010004"
                             "00000000000000000000000000000001"
                             "0050")},
        {QStringLiteral("ip.example"), 8443,
         QByteArray::fromHex("050100030a") + "ip.example" + QByteArray::fromHex("20fb")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Socks5Messages::connectRequest(c.host, c.port), c.expected) << c.host.toStdString();
    // A 255-byte name fits the length byte. A 256-byte or empty name gives no request.
    EXPECT_TRUE(Socks5Messages::connectRequest(QString(255, QLatin1Char('h')), 1));
    EXPECT_FALSE(Socks5Messages::connectRequest(QString(256, QLatin1Char('h')), 1));
    EXPECT_FALSE(Socks5Messages::connectRequest(QString(), 1));
}

}  // namespace
