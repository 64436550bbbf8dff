/*
 * Checks LocalProxyMapper's conversions between database rows and proxy models. Enum fields are
 * stored by their exact names, and unknown or wrongly cased names fall back to http and
 * credentials. Timestamps become local ISO text with three fraction digits. parseDateTime accepts
 * a T or a space separator, cuts fractions below a millisecond, reads a trailing Z as UTC and
 * throws std::invalid_argument on empty or invalid text.
 */
#include "data/storage/repositories/local_proxy_mapper.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalProxyMapperTest, RowsBecomeModelsWithStoredNamesAndLocalIsoDates) {
    LocalProxyLocal row;
    row.id = 4;
    row.name = QStringLiteral("office");
    row.protocol = QStringLiteral("socks");
    row.authenticationMethod = QStringLiteral("basicHttp");
    // The 123 ms and 4 ms values show that the text form always keeps three fraction digits, so 4
    // ms is written as .004.
    row.createdAt = QDateTime(QDate(2024, 5, 1), QTime(13, 45, 10, 123));
    row.updatedAt = QDateTime(QDate(2024, 5, 2), QTime(1, 2, 3, 4));
    const auto model = LocalProxyMapper::toModel(row);
    EXPECT_EQ(model.localId, 4);
    EXPECT_EQ(model.protocol, TypeProxyEnum::socks);
    EXPECT_EQ(model.authenticationMethod, LocalProxyAuthenticationMethod::basicHttp);
    EXPECT_EQ(model.createdAt, QStringLiteral("2024-05-01T13:45:10.123"));
    EXPECT_EQ(model.updatedAt, QStringLiteral("2024-05-02T01:02:03.004"));
    // Mapping back through toRow yields the same QDateTime, so the ISO text round-trips at
    // millisecond precision.
    EXPECT_EQ(LocalProxyMapper::toRow(model, QString()).createdAt, row.createdAt);
}

TEST(LocalProxyMapperTest, UnknownStoredNamesFallBack) {
    struct Case {
        QString protocol;
        QString method;
        TypeProxyEnum expectedProtocol;
        LocalProxyAuthenticationMethod expectedMethod;
    };
    // Matching is case-sensitive: 'SOCKS' and 'IpAddress' fall back exactly like empty text, while
    // the exact names 'vless' and 'ipAddress' map through.
    const Case cases[] = {
        {QString(), QString(), TypeProxyEnum::http, LocalProxyAuthenticationMethod::credentials},
        {QStringLiteral("SOCKS"), QStringLiteral("IpAddress"), TypeProxyEnum::http,
         LocalProxyAuthenticationMethod::credentials},
        {QStringLiteral("vless"), QStringLiteral("ipAddress"), TypeProxyEnum::vless,
         LocalProxyAuthenticationMethod::ipAddress},
    };
    for (const auto &c : cases) {
        LocalProxyLocal row;
        row.protocol = c.protocol;
        row.authenticationMethod = c.method;
        const auto model = LocalProxyMapper::toModel(row);
        EXPECT_EQ(model.protocol, c.expectedProtocol) << c.protocol.toStdString();
        EXPECT_EQ(model.authenticationMethod, c.expectedMethod) << c.method.toStdString();
    }
}

TEST(LocalProxyMapperTest, ParsesIsoDateTimesAndDropsDigitsBelowAMillisecond) {
    struct Case {
        QString text;
        QDateTime expected;
    };
    const QDate day(2024, 5, 1);
    // The fraction is cut, not rounded: .123999 gives 123 ms and .5 gives 500 ms. Only the Z case
    // is UTC; the others are local, and all are compared by epoch milliseconds.
    const Case cases[] = {
        {QStringLiteral("2024-05-01T13:45:10.123"), QDateTime(day, QTime(13, 45, 10, 123))},
        {QStringLiteral("2024-05-01T13:45:10.123999"), QDateTime(day, QTime(13, 45, 10, 123))},
        {QStringLiteral("2024-05-01T13:45:10"), QDateTime(day, QTime(13, 45, 10))},
        {QStringLiteral("2024-05-01 13:45:10.5"), QDateTime(day, QTime(13, 45, 10, 500))},
        {QStringLiteral("2024-05-01T13:45:10.123456Z"), QDateTime(day, QTime(13, 45, 10, 123), Qt::UTC)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LocalProxyMapper::parseDateTime(c.text).toMSecsSinceEpoch(), c.expected.toMSecsSinceEpoch())
            << c.text.toStdString();
    // An impossible month is rejected just like text that is no date, so a malformed calendar
    // value throws instead of producing an invalid QDateTime.
    for (const QString &bad : {QString(), QStringLiteral("yesterday"), QStringLiteral("2024-13-01T00:00:00")})
        EXPECT_THROW(LocalProxyMapper::parseDateTime(bad), std::invalid_argument) << bad.toStdString();
}

}  // namespace
