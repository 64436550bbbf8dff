/*
 * Checks the canned JSON payloads behind the mock proxy, order, directory and auth sources, and
 * the models those sources read from them. The proxy, order and directory sources parse their
 * payload in the constructor, so their lists are read without awaiting. A payload the reader
 * rejects throws out of that constructor after two error log entries. Static payload accessors
 * return references to objects built once, and the ordered_json alias keeps insertion order, so
 * tests can check the first key. The token checks cover only shape: three base64url parts and a
 * header whose alg is HS256.
 */
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "data/mock/auth_mock_data.h"
#include "data/mock/directory_mock_data_source.h"
#include "data/mock/general_error_mocks.h"
#include "data/mock/orders_mock_data_source.h"
#include "data/mock/proxy_mock_data_source.h"
#include "data/network/mappers/json_readers.h"
#include "data/storage/storage_test_support.h"

using json = nlohmann::ordered_json;

namespace {

// The expected country codes in payload order, split on single spaces. The comparison is exact, so
// order, count and duplicates all matter.
const QStringList kCountryCodes =
    QStringLiteral(
        "ru de us nl gb ca es it id fr ch pt ua kz cn pl in jp al dz ar am au at az bd by be bo ba br bg kh "
        "cm cl co cr hr cy cz dk eg ee fi ge gr hk hu is ir iq ie il jm jo ke kg lv lt lu my mt mx md mc mn "
        "me ma nz ng no pk pe ph qa ro sa rs sc sg sk si za kr lk se tw tj tz th tn tr tm ae uy uz ve vn")
        .split(QLatin1Char(' '));

// Clears the logger history only, so the log checks in each test start from an empty log.
class CannedMockTest : public ::testing::Test {
protected:
    void SetUp() override { appLogger().clearHistory(); }
};

}  // namespace

TEST_F(CannedMockTest, TheProxyPayloadReadsAsTwoProxies) {
    const ProxyMockDataSource mock;
    // The list was parsed when the mock was constructed, so no awaiting is needed here.
    ASSERT_EQ(mock.proxies().size(), 2);
    const ProxyModel &first = mock.proxies().at(0);
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.internalIp, QStringLiteral("10.0.0.14"));
    EXPECT_EQ(first.countryId, QStringLiteral("de"));
    EXPECT_EQ(first.ipType, IpType::dedicated);
    EXPECT_EQ(first.ipVersion, IpVersion::four);
    EXPECT_EQ(first.portHttp, 3128);
    EXPECT_EQ(first.portSocks5, 1080);
    // 4829002399 is above the 32-bit maximum of 2147483647, so the order id field must be 64-bit;
    // the LL suffix keeps the literal that wide.
    EXPECT_EQ(first.orderId, 4829002399LL);
    EXPECT_EQ(first.city, QStringLiteral("Berlin"));
    EXPECT_EQ(first.autoRenewal, 1);
    EXPECT_EQ(first.dateStart, QStringLiteral("2025-11-15T12:09:22.676Z"));
    EXPECT_EQ(first.dateEnd, QStringLiteral("2026-02-13T12:09:22.676Z"));
    EXPECT_TRUE(first.suspendedTill.isEmpty());
    EXPECT_TRUE(first.vlessEnabled);
    EXPECT_TRUE(first.shadowsocksEnabled);
    ASSERT_EQ(first.tags.size(), 1);
    EXPECT_EQ(first.tags[0].id, 504434);
    EXPECT_EQ(first.tags[0].color, TagsColor::blue);
    ASSERT_EQ(first.accessIps.size(), 1);
    EXPECT_EQ(first.accessIps[0].id, 39266);
    EXPECT_TRUE(first.accessIps[0].name.isEmpty());
    // The single allowed IP has an empty name and a value ending in a ".*" wildcard.
    EXPECT_TRUE(first.accessIps[0].value.endsWith(QStringLiteral(".*")));

    const ProxyModel &second = mock.proxies().at(1);
    EXPECT_EQ(second.id, 3);
    EXPECT_EQ(second.internalIp, QStringLiteral("10.0.1.7"));
    EXPECT_EQ(second.countryId, QStringLiteral("us"));
    EXPECT_EQ(second.ipType, IpType::shared);
    EXPECT_EQ(second.portHttp, 8081);
    EXPECT_EQ(second.portSocks5, 1081);
    EXPECT_EQ(second.orderId, 7454372);
    EXPECT_EQ(second.city, QStringLiteral("New York"));
    EXPECT_FALSE(second.vlessEnabled);
    EXPECT_FALSE(second.shadowsocksEnabled);
    ASSERT_EQ(second.tags.size(), 1);
    EXPECT_EQ(second.tags[0].color, TagsColor::green);
    EXPECT_TRUE(second.accessIps.isEmpty());
    // Fields that both proxies share after reading: the same username, a non-empty password and a
    // protocol type of none.
    for (const ProxyModel &proxy : mock.proxies()) {
        EXPECT_EQ(proxy.username, QStringLiteral("user"));
        EXPECT_FALSE(proxy.password.isEmpty());
        EXPECT_EQ(proxy.typeProtocol, TypeProxyEnum::none);
    }
    // Only the first proxy carries the two protocol flags.
    EXPECT_TRUE(ProxyMockData::successProxyModel()[0].contains("vless_enabled"));
    EXPECT_FALSE(ProxyMockData::successProxyModel()[1].contains("vless_enabled"));
    // Constructing a valid mock writes nothing to the log.
    EXPECT_TRUE(storage_test::loggedText().isEmpty()) << "creating the mock reports nothing";
}

TEST_F(CannedMockTest, TheOrderPayloadKeepsTheLargeOrderIdIn64Bits) {
    const OrdersMockDataSource mock;
    // Compares the whole list at once, in payload order. The first id, 7454372, fits in 32 bits;
    // the second, 4829002399, does not.
    EXPECT_EQ(mock.orders(), (QList<OrderModel>{{.id = 7454372,
                                                 .createDate = QStringLiteral("2025-11-24T09:15:13.676Z"),
                                                 .ipType = 2,
                                                 .ipVersion = 4,
                                                 .countryId = QStringLiteral("us"),
                                                 .proxyCount = 20,
                                                 .earliestDateEnd = QStringLiteral("2025-12-24T09:15:13.676Z")},
                                                {.id = 4829002399LL,
                                                 .createDate = QStringLiteral("2025-11-15T12:09:22.676Z"),
                                                 .ipType = 1,
                                                 .ipVersion = 4,
                                                 .countryId = QStringLiteral("ru"),
                                                 .proxyCount = 20,
                                                 .earliestDateEnd = QStringLiteral("2026-02-13T12:09:22.676Z")}}));
    // Checked on the raw JSON because the model list above does not set this member.
    EXPECT_EQ(ProxyMockData::successOrdersModel()[1]["received"], true);
}

TEST_F(CannedMockTest, TheCountryPayloadListsTheCodesInOrder) {
    const DirectoryMockDataSource mock;
    QStringList codes;
    for (const CountryModel &country : mock.countries()) {
        codes << country.code;
        // Streaming the code names the country whose field is empty.
        EXPECT_FALSE(country.nameEn.isEmpty()) << country.code.toStdString();
        EXPECT_FALSE(country.nameRu.isEmpty()) << country.code.toStdString();
        EXPECT_FALSE(country.nameLocal.isEmpty()) << country.code.toStdString();
        EXPECT_TRUE(country.flagUrl.startsWith(QStringLiteral("https://"))) << country.code.toStdString();
    }
    EXPECT_EQ(codes, kCountryCodes);
    // The payload is a single page: page 1, with has_next false.
    const json &payload = ProxyMockData::successCountriesModel();
    EXPECT_EQ(payload["has_next"], false);
    EXPECT_EQ(payload["page"], 1);
}

// A payload its reader rejects: two error entries naming the data source and
// the exception's type, and the failure leaves the constructor.
TEST_F(CannedMockTest, ABrokenPayloadLogsTwoErrorsAndTheMockIsNotBuilt) {
    json proxies = ProxyMockData::successProxyModel();
    // A port given as a string instead of a number makes the proxy reader throw JsonTypeError.
    proxies[1]["port_http"] = "8081";
    EXPECT_THROW(ProxyMockDataSource{proxies}, JsonTypeError);
    json orders = ProxyMockData::successOrdersModel();
    // An order entry replaced by a bare number fails in the same way.
    orders[0] = 7;
    EXPECT_THROW(OrdersMockDataSource{orders}, JsonTypeError);
    json countries = ProxyMockData::successCountriesModel();
    // A payload without its "data" member fails in the same way.
    countries.erase("data");
    EXPECT_THROW(DirectoryMockDataSource{countries}, JsonTypeError);

    QStringList texts;
    // Every entry from the three failures must be an error.
    for (const auto &entry : appLogger().history()) {
        EXPECT_EQ(entry.level, AppLogLevel::error);
        texts << entry.text;
    }
    // Three failures with two entries each: a message naming the source and the offending key,
    // then a stack trace line.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Error while creating ProxyDataSource: \"port_http\"")));
    EXPECT_TRUE(texts[1].endsWith(QStringLiteral("Stack trace: JsonTypeError")));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("Error while creating OrdersDataSource: ")));
    EXPECT_TRUE(texts[4].contains(QStringLiteral("Error while creating DirectoryDataSource: \"data\"")));
    EXPECT_TRUE(texts[5].endsWith(QStringLiteral("Stack trace: JsonTypeError")));
    EXPECT_FALSE(storage_test::loggedText().contains(QStringLiteral("quilvent")));
}

TEST(MockPayloadsTest, ArePreparedOnceAndKeepTheirKeyOrder) {
    // Equal addresses show that each accessor returns the same object on every call instead of
    // building a new one.
    EXPECT_EQ(&ProxyMockData::successProxyModel(), &ProxyMockData::successProxyModel());
    EXPECT_EQ(&AuthMockData::successLoginJson(), &AuthMockData::successLoginJson());
    // Registration and recovery share one payload instance, and it is an empty object.
    EXPECT_EQ(&AuthMockData::successRegistrationJson(), &AuthMockData::successRecoveryPasswordJson());
    EXPECT_EQ(AuthMockData::successRegistrationJson(), json::object());
    // The first keys hold only because ordered_json keeps insertion order.
    EXPECT_EQ(ProxyMockData::successProxyModel()[0].begin().key(), "id");
    EXPECT_EQ(AuthMockData::successLoginJson().begin().key(), "refresh");

    const json &error500 = GeneralErrorMocks::error500();
    EXPECT_EQ(error500["status"], 500);
    EXPECT_EQ(error500["title"], "An error occurred while processing your request.");
    EXPECT_TRUE(error500["type"].get<std::string>().ends_with("section-15.6.1"));
}

TEST(MockPayloadsTest, TheMockTokensHaveTheShapeAndLengthsOfRealOnes) {
    const json &login = AuthMockData::successLoginJson();
    const QString refresh = QString::fromStdString(login["refresh"].get<std::string>());
    const QString access = QString::fromStdString(login["access"].get<std::string>());
    // The refresh token is 424 characters long and the access token 423.
    EXPECT_EQ(refresh.size(), 424);
    EXPECT_EQ(access.size(), 423);
    // The refresh payload carries only the access member of the login payload.
    EXPECT_EQ(AuthMockData::successRefreshTokenJson(), (json{{"access", login["access"]}}));
    // Matches the base64url alphabet without "=" padding, so each dot-separated part must use only
    // these characters.
    const QRegularExpression base64url(QStringLiteral("^[A-Za-z0-9_-]+$"));
    for (const QString &token : {refresh, access}) {
        const QStringList parts = token.split(QLatin1Char('.'));
        ASSERT_EQ(parts.size(), 3);
        for (const QString &part : parts) EXPECT_TRUE(base64url.match(part).hasMatch()) << part.toStdString();
        // Decodes the header with the URL alphabet and no padding, then parses it as JSON to read
        // its alg.
        const QByteArray header =
            QByteArray::fromBase64(parts[0].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        EXPECT_EQ(json::parse(header)["alg"], "HS256");
    }
    EXPECT_TRUE(AuthMockData::testEmail.endsWith(QStringLiteral("@example.com")));
    // The login error payload has exactly two members.
    EXPECT_EQ(AuthMockData::errorLoginJson().size(), 2u);
    EXPECT_EQ(AuthMockData::errorVerificationCodeJson()["code"], "This field may not be blank.");
}
