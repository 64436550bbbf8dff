/*
 * Tests how raw proxy JSON becomes entities: how jsonToBool reads flags, which member types
 * ProxyData::fromJson rejects, which defaults and codes ProxyDataMapper applies, and how a record
 * is written back to JSON. It also covers the records for MT proxies and public IP information.
 * mapped chains decoding and mapping, so one call shows either a type failure or the final
 * ProxyModel.
 */
#include <gtest/gtest.h>

#include "data/remote/proxy/mt_proxy_data_mapper.h"
#include "data/remote/proxy/proxy_data_mapper.h"
#include "data/remote/proxy/public_ip_info_data_mapper.h"
#include "data/remote/settings/tags_data_mapper.h"

using json = nlohmann::ordered_json;

namespace {

// fromJson throws when a member has the wrong type; toModel then fills in the defaults for
// whatever is absent.
ProxyModel mapped(const json &object) { return ProxyDataMapper::toModel(ProxyData::fromJson(object)); }

}  // namespace

TEST(JsonToBool, TheBackendsManyFormsOfAFlag) {
    struct Case {
        const char *value;  // JSON text
        std::optional<bool> flag;
    };
    // Numbers and booleans: any nonzero value is true, so 2.5 and -1 are true and 0.0 is false.
    // Strings: "true" and "false" count whatever their case or surrounding whitespace, "1" and "0"
    // count too, while "yes", "1.0" and "" give no value. Null, arrays and objects give no value
    // either.
    const std::vector<Case> cases = {
        {"true", true},
        {"false", false},
        {"1", true},
        {"0", false},
        {"2.5", true},
        {"-1", true},
        {"0.0", false},
        {"\"1\"", true},
        {"\"0\"", false},
        {"\"true\"", true},
        {"\"TrUe\"", true},
        {"\" true \"", true},
        {"\"FALSE\"", false},
        {"\"\\tfalse\\n\"", false},
        {"\"yes\"", std::nullopt},
        {"\"\"", std::nullopt},
        {"\"1.0\"", std::nullopt},
        {"null", std::nullopt},
        {"[]", std::nullopt},
        {"[true]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto &c : cases) EXPECT_EQ(jsonToBool(json::parse(c.value)), c.flag) << c.value;

    // In the entity a flag that says nothing is false; the record never fails on one.
    for (const auto &c : cases) {
        const ProxyModel proxy =
            mapped({{"vless_enabled", json::parse(c.value)}, {"shadowsocks_enabled", json::parse(c.value)}});
        EXPECT_EQ(proxy.vlessEnabled, c.flag.value_or(false)) << c.value;
        EXPECT_EQ(proxy.shadowsocksEnabled, c.flag.value_or(false)) << c.value;
    }
    // A missing flag key also maps to false.
    EXPECT_FALSE(mapped(json::object()).vlessEnabled);
}

TEST(ProxyRecords, IpTypeAndVersionCodes) {
    struct Case {
        json type;
        json version;
        IpType ipType;
        IpVersion ipVersion;
    };
    // ip_type 1 is dedicated and 2 is shared; ip_version 4 or 6 picks the version. Any other code,
    // and null, falls back to dedicated and four.
    const std::vector<Case> cases = {
        {2, 6, IpType::shared, IpVersion::six},
        {1, 4, IpType::dedicated, IpVersion::four},
        {3, 5, IpType::dedicated, IpVersion::four},  // codes that name no value
        {2.9, 6.2, IpType::shared, IpVersion::six},  // numbers are truncated
        {nullptr, nullptr, IpType::dedicated, IpVersion::four},
    };
    for (const auto &c : cases) {
        const ProxyModel proxy = mapped({{"ip_type", c.type}, {"ip_version", c.version}});
        EXPECT_EQ(proxy.ipType, c.ipType) << c.type.dump();
        EXPECT_EQ(proxy.ipVersion, c.ipVersion) << c.version.dump();
    }
    // With the keys absent altogether, the same fallbacks apply.
    EXPECT_EQ(mapped({{"id", 1}}).ipVersion, IpVersion::four);
    EXPECT_EQ(mapped({{"id", 1}}).ipType, IpType::dedicated);
}

TEST(ProxyRecords, MembersOfTheWrongTypeFailTheRecord) {
    // Integer fields take whole JSON numbers and cut off fractions, so 1080.7 becomes 1080.
    EXPECT_EQ(mapped({{"port_http", 80.0}}).portHttp, 80);
    EXPECT_EQ(mapped({{"port_socks5", 1080.7}}).portSocks5, 1080);

    // Each of these must throw JsonTypeError from fromJson itself. The last two show that a flag,
    // boolean or text, does not hide a port given as text.
    const std::vector<json> bad = {
        {{"port_http", "80"}},
        {{"id", "7"}},
        {{"password", 1234}},
        {{"tags", {{"id", 1}, {"color", "red"}}}},  // an object where a list belongs
        {{"tags", {1, 2}}},                         // elements that are no objects
        {{"access_ips", "10.0.0.1"}},
        {{"tags", {{{"id", "1"}, {"color", "red"}}}}},
        {{"vless_enabled", true}, {"port_http", "80"}},  // the flags take the other road
        {{"vless_enabled", "1"}, {"port_http", "80"}},
    };
    for (const json &object : bad) EXPECT_THROW(ProxyData::fromJson(object), JsonTypeError) << object.dump();
    // A top-level array instead of an object also throws.
    EXPECT_THROW(ProxyData::fromJson(json::array()), JsonTypeError);

    // A tag colour that names nothing fails the mapping (and with it the page).
    EXPECT_THROW(mapped({{"tags", {{{"id", 1}, {"color", "purple"}}}}}), NoElementError);
}

TEST(ProxyRecords, MissingFieldsTakeTheEmptyProxysValues) {
    // A record with only an id equals the default ProxyModel with that id, and a null record maps
    // to the default.
    EXPECT_EQ(mapped({{"id", 42}}), ProxyModel{.id = 42});
    EXPECT_EQ(ProxyDataMapper::toModel(std::nullopt), ProxyModel{});
    // Null tags give an empty list, and typeProtocol stays none because no stored type is
    // consulted here.
    const ProxyModel proxy = mapped({{"id", 1}, {"tags", nullptr}});
    EXPECT_TRUE(proxy.tags.isEmpty());
    EXPECT_TRUE(proxy.accessIps.isEmpty());
    EXPECT_EQ(proxy.typeProtocol, TypeProxyEnum::none);
}

TEST(ProxyRecords, AFullRecordMapsEveryFieldAndWritesBackInKeyOrder) {
    // An empty suspended_till string is kept as an empty string, not treated as absent.
    const json object = json::parse(R"({
        "id": 7, "ip": "203.0.113.7", "internal_ip": "10.0.0.7", "country_id": "de", "ip_type": 2,
        "ip_version": 6, "port_http": 8080, "port_socks5": 1080, "username": "u7", "password": "p7",
        "order_id": 4829002399, "city": "Berlin", "auto_renewal": 30, "date_start": "2024-05-01",
        "date_end": "2024-06-01", "suspended_till": "", "tags": [{"id": 3, "value": "work", "color": "blue"}],
        "access_ips": [{"id": 9, "name": "home", "value": "198.51.100.1"}], "comment": "note",
        "vless_enabled": "1", "shadowsocks_enabled": false})");
    const ProxyData data = ProxyData::fromJson(object);
    EXPECT_EQ(ProxyDataMapper::toModel(data),
              (ProxyModel{.id = 7,
                          .ip = "203.0.113.7",
                          .internalIp = "10.0.0.7",
                          .countryId = "de",
                          .ipType = IpType::shared,
                          .ipVersion = IpVersion::six,
                          .portHttp = 8080,
                          .portSocks5 = 1080,
                          .username = "u7",
                          .password = "p7",
                          .vlessEnabled = true,
                          .shadowsocksEnabled = false,
                          .orderId = 4829002399,
                          .city = "Berlin",
                          .autoRenewal = 30,
                          .dateStart = "2024-05-01",
                          .dateEnd = "2024-06-01",
                          .suspendedTill = "",
                          .tags = {{.id = 3, .value = "work", .color = TagsColor::blue}},
                          .accessIps = {{.id = 9, .name = "home", .value = "198.51.100.1"}},
                          .typeProtocol = TypeProxyEnum::none,
                          .comment = "note"}));

    // toJson writes vless_enabled as a bool and writes tag and access-ip members in a fixed order
    // of its own. All other keys keep the input order, which the matching dump confirms.
    json written = object;
    written["vless_enabled"] = true;  // written back as the flag it was read as
    written["tags"][0] = {{"color", "blue"}, {"value", "work"}, {"id", 3}};
    written["access_ips"][0] = {{"value", "198.51.100.1"}, {"name", "home"}, {"id", 9}};
    EXPECT_EQ(data.toJson(), written);
    EXPECT_EQ(data.toJson().dump(), written.dump());  // same key order
    // Decoding the written JSON gives an equal record, and equal records hash the same with seed
    // 0.
    EXPECT_EQ(ProxyData::fromJson(data.toJson()), data);
    EXPECT_EQ(qHash(ProxyData::fromJson(object), 0), qHash(data, 0));
    // toString writes members that were never set as null.
    EXPECT_TRUE(
        ProxyData{.id = 1}.toString().startsWith(QStringLiteral("ProxyData(id: 1, ip: null, internalIp: null")));
}

TEST(MtProxyRecords, MapWithDefaults) {
    // An absent record maps to the default MtProxyModel. A port of 443.0 becomes 443, and a null
    // suspended_till becomes "" in the model.
    EXPECT_EQ(MtProxyDataMapper::toModel(std::nullopt), MtProxyModel{});
    EXPECT_EQ(MtProxyDataMapper::toModel(MtProxyData::fromJson({{"id", 5}})), MtProxyModel{.id = 5});
    const MtProxyData data = MtProxyData::fromJson(json::parse(R"({
        "id": 5, "ip": "203.0.113.5", "port": 443.0, "secret": "ee00", "url": "tg://proxy?server=x",
        "country_id": "nl", "order_id": 12, "auto_renewal": 0, "start_date": "2024-01-01", "end_date": "2024-02-01",
        "suspended_till": null, "comment": "c", "tags": [{"id": 1, "value": "t", "color": "green"}]})"));
    EXPECT_EQ(MtProxyDataMapper::toModel(data),
              (MtProxyModel{.id = 5,
                            .ip = "203.0.113.5",
                            .port = 443,
                            .secret = "ee00",
                            .url = "tg://proxy?server=x",
                            .countryId = "nl",
                            .orderId = 12,
                            .autoRenewal = 0,
                            .startDate = "2024-01-01",
                            .endDate = "2024-02-01",
                            .suspendedTill = "",
                            .comment = "c",
                            .tags = {{.id = 1, .value = "t", .color = TagsColor::green}}}));
    // A port given as text throws, and so do tags given as an object.
    EXPECT_THROW(MtProxyData::fromJson({{"port", "443"}}), JsonTypeError);
    EXPECT_THROW(MtProxyData::fromJson({{"tags", {{"id", 1}}}}), JsonTypeError);
}

TEST(PublicIpInfoRecords, FieldsAreNeverAbsentAndTheCodeIsLowerCase) {
    // A missing country_code and a null ip both decode to "", never to an absent value, and toJson
    // always writes both keys.
    EXPECT_EQ(PublicIpInfoData::fromJson({{"ip", "203.0.113.7"}}),
              (PublicIpInfoData{.ip = "203.0.113.7", .countryCode = ""}));
    EXPECT_EQ(PublicIpInfoData::fromJson({{"ip", nullptr}, {"country_code", "DE"}}),
              (PublicIpInfoData{.ip = "", .countryCode = "DE"}));
    EXPECT_EQ(PublicIpInfoData{.ip = "a"}.toJson(), (json{{"ip", "a"}, {"country_code", ""}}));
    EXPECT_THROW(PublicIpInfoData::fromJson({{"ip", 1}}), JsonTypeError);
    // The mapper lower-cases the country code but leaves the IP text exactly as it came.
    EXPECT_EQ(PublicIpInfoDataMapper::toModel({.ip = "2001:DB8::1", .countryCode = "DE"}),
              (PublicIpInfoModel{.ip = "2001:DB8::1", .countryCode = "de"}));
}
