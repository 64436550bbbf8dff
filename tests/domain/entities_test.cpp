/*
 * Checks the domain entity records. ProxyModel derives its supported protocols from ports,
 * credentials and the vless and shadowsocks flags. Models compare and hash field by field, with
 * list order significant, and copyWith replaces only the fields it is given. toString yields a
 * fixed text form for each record, and parseMultipleCheckProxies splits typed text into host, port
 * and optional credential entries. Default-built result records stand for nothing measured.
 */
#include <gtest/gtest.h>

#include "domain/entities/auth_response_model.h"
#include "domain/entities/check_proxy_model.h"
#include "domain/entities/check_result_speed_model.h"
#include "domain/entities/content_model.h"
#include "domain/entities/create_ticket_message_model.h"
#include "domain/entities/create_ticket_model.h"
#include "domain/entities/country_model.h"
#include "domain/entities/faq_model.h"
#include "domain/entities/message_model.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/order_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/public_ip_info_model.h"
#include "domain/entities/settings_model.h"
#include "domain/entities/ticket_list_model.h"
#include "domain/entities/user_model.h"

namespace {
using P = TypeProxyEnum;
}

TEST(ProxyModel, DerivedProtocols) {
    struct Case {
        ProxyModel proxy;
        bool hasHttp;
        bool hasSocks5;
        QList<TypeProxyEnum> protocols;
    };
    // http needs portHttp above zero together with a non-empty username and password, and socks5
    // likewise with portSocks5; shadowsocks appears from its flag even without ports or
    // credentials. availableProtocols lists them in the order http, socks, vless, shadowsocks.
    const QList<Case> cases{
        {ProxyModel{}, false, false, {}},
        {ProxyModel{.portHttp = 8080,
                    .portSocks5 = 1080,
                    .username = "u",
                    .password = "p",
                    .vlessEnabled = true,
                    .shadowsocksEnabled = true},
         true,
         true,
         {P::http, P::socks, P::vless, P::shadowsocks}},
        {ProxyModel{.shadowsocksEnabled = true}, false, false, {P::shadowsocks}},
        {ProxyModel{.portHttp = 8080, .username = "u", .password = ""}, false, false, {}},
        {ProxyModel{.portHttp = 8080, .username = "", .password = "p"}, false, false, {}},
        {ProxyModel{.portHttp = 8080, .portSocks5 = 0, .username = "u", .password = "p"}, true, false, {P::http}},
        {ProxyModel{.portSocks5 = -1, .username = "u", .password = "p"}, false, false, {}},
        {ProxyModel{.portHttp = -8080, .portSocks5 = 1080, .username = "u", .password = "p", .vlessEnabled = true},
         false,
         true,
         {P::socks, P::vless}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.proxy.hasHttp(), c.hasHttp) << c.proxy.toString().toStdString();
        EXPECT_EQ(c.proxy.hasSocks5(), c.hasSocks5) << c.proxy.toString().toStdString();
        EXPECT_EQ(c.proxy.availableProtocols(), c.protocols) << c.proxy.toString().toStdString();
    }
}

TEST(ProxyModel, EmptyInstanceAndEquality) {
    // Every field spelled out at its default equals ProxyModel{} and hashes the same, so the
    // defaults are dedicated, four and TypeProxyEnum::none.
    const ProxyModel built{.id = 0,
                           .ip = "",
                           .internalIp = "",
                           .countryId = "",
                           .ipType = IpType::dedicated,
                           .ipVersion = IpVersion::four,
                           .portHttp = 0,
                           .portSocks5 = 0,
                           .username = "",
                           .password = "",
                           .vlessEnabled = false,
                           .shadowsocksEnabled = false,
                           .orderId = 0,
                           .city = "",
                           .autoRenewal = 0,
                           .dateStart = "",
                           .dateEnd = "",
                           .suspendedTill = "",
                           .tags = {},
                           .accessIps = {},
                           .typeProtocol = TypeProxyEnum::none,
                           .comment = ""};
    EXPECT_EQ(ProxyModel{}, built);
    EXPECT_EQ(qHash(ProxyModel{}, 0), qHash(built, 0));

    const TagsModel red{1, "work", TagsColor::red};
    const TagsModel blue{2, "home", TagsColor::blue};
    // Tags compare as an ordered list, so the same two tags in a different order make the models
    // unequal.
    const ProxyModel a{.id = 1, .tags = {red, blue}};
    const ProxyModel b{.id = 1, .tags = {blue, red}};
    EXPECT_NE(a, b);
    EXPECT_EQ(a, (ProxyModel{.id = 1, .tags = {red, blue}}));
}

TEST(ProxyModel, CopyWith) {
    const ProxyModel base{.id = 7,
                          .ip = "1.2.3.4",
                          .portHttp = 3128,
                          .username = "u",
                          .password = "p",
                          .tags = {TagsModel{1, "t", TagsColor::green}},
                          .accessIps = {AccessIpModel{3, "", "5.6.7.8"}},
                          .comment = "old"};
    // copyWith changes only the named field; tags and access IPs stay, and copying the old comment
    // back restores equality with base.
    const ProxyModel noted = base.copyWith({.comment = QString("new")});
    EXPECT_EQ(noted.comment, "new");
    EXPECT_EQ(noted.tags, base.tags);
    EXPECT_EQ(noted.accessIps, base.accessIps);
    EXPECT_EQ(noted.copyWith({.comment = QString("old")}), base);

    // An explicit empty tags list clears the tags instead of counting as not given, so an empty
    // value differs from an omitted one.
    const ProxyModel changed =
        base.copyWith({.autoRenewal = 30, .tags = QList<TagsModel>{}, .typeProtocol = TypeProxyEnum::socks});
    EXPECT_EQ(changed.autoRenewal, 30);
    EXPECT_TRUE(changed.tags.isEmpty());
    EXPECT_EQ(changed.typeProtocol, TypeProxyEnum::socks);
    EXPECT_EQ(changed.accessIps, base.accessIps);
    EXPECT_EQ(changed.copyWith({.autoRenewal = 0, .tags = base.tags, .typeProtocol = TypeProxyEnum::none}), base);
}

TEST(Entities, TextForms) {
    // Each text form lists the fields by name, prints enum values as Type.value, nests records in
    // their own text form and puts lists in brackets; OrderModel prints ip type and version as
    // numbers, and an absent manager prints as null.
    const QList<std::pair<QString, QString>> cases{
        {FAQModel{3, "Why?", "<b>Because</b>"}.toString(),
         "FAQModel(id: 3, titleQustion: Why?, titleAnswer: <b>Because</b>)"},
        {TagsModel{1, "work", TagsColor::orange}.toString(), "TagsModel(id: 1, value: work, color: TagsColor.orange)"},
        {AccessIpModel{2, "", "10.0.0.1"}.toString(), "AccessIpModel(id: 2, name: , value: 10.0.0.1)"},
        {UserModel{}.toString(), "UserModel(id: 0, email: )"},
        {SettingsModel{.isNotifyNewOrder = true}.toString(),
         "SettingsModel(isNotifyAutorenewal: false, isNotifyNewOrder: true, isNotifyExpiringProxies: false, "
         "isNotifyNewTicketReply: false, language: )"},
        {AuthResponseModel{"a", "r"}.toString(), "AuthResponseModel(accessToken: a, refreshToken: r)"},
        {CountryModel{"de", "Germany", "Германия", "Deutschland", ""}.toString(),
         "CountryModel(code: de, nameEn: Germany, nameRu: Германия, nameLocal: Deutschland, flagUrl: )"},
        {PublicIpInfoModel{"1.2.3.4", "nl"}.toString(), "PublicIpInfoModel(ip: 1.2.3.4, countryCode: nl)"},
        {OrderModel{}.toString(),
         "OrderModel(id: 0, createDate: , ipType: 1, ipVersion: 4, countryId: , proxyCount: 0, earliestDateEnd: )"},
        {ContentModel{"<p>x</p>"}.toString(), "ContentModel(content: <p>x</p>)"},
        {MtProxyModel{.id = 1, .port = 443, .tags = {TagsModel{5, "a", TagsColor::blue}}}.toString(),
         "MtProxyModel(id: 1, ip: , port: 443, secret: , url: , countryId: , orderId: 0, autoRenewal: 0, "
         "startDate: , endDate: , suspendedTill: , comment: , tags: [TagsModel(id: 5, value: a, color: "
         "TagsColor.blue)])"},
        {ProxyModel{.id = 9, .tags = {TagsModel{}}}.toString(),
         "ProxyModel(id: 9, ip: , internalIp: , countryId: , ipType: IpType.dedicated, ipVersion: IpVersion.four, "
         "portHttp: 0, portSocks5: 0, username: , password: , vlessEnabled: false, shadowsocksEnabled: false, "
         "orderId: 0, city: , autoRenewal: 0, dateStart: , dateEnd: , suspendedTill: , tags: [TagsModel(id: 0, "
         "value: , color: TagsColor.green)], accessIps: [], typeProtocol: TypeProxyEnum.none, comment: )"},
        {MessageModel{.id = 1, .text = "hi", .manager = MessageManagerModel{2, "Ann"}}.toString(),
         "MessageModel(id: 1, text: hi, created: , manager: MessageManagerModel(id: 2, name: Ann), viewed: false)"},
        {MessageModel{.id = 1}.toString(), "MessageModel(id: 1, text: , created: , manager: null, viewed: false)"},
        {CreateTicketModel{"S", "T", SupportDepartmentType::refund}.toString(),
         "CreateTicketModel(name: S, text: T, department: SupportDepartmentType.refund)"},
        {CreateTicketMessageModel{"reply"}.toString(), "CreateTicketMessageModel(text: reply)"},
        {TicketListModel{.items = {TicketModel{.id = 4}}, .maxResults = 1}.toString(),
         "TicketListModel(items: [TicketModel(id: 4, created: , updated: , name: , changeStateDate: , "
         "lastMessageDate: , state: TicketState.open, department: 0, hasNewMessages: false)], maxResults: 1, "
         "page: 0, total: 0)"},
    };
    for (const auto &[actual, expected] : cases) EXPECT_EQ(actual, expected);

    // For this ticket only the start and the end of the text are checked.
    const QString ticket = TicketModel{.id = 12, .hasNewMessages = true}.toString();
    EXPECT_TRUE(ticket.startsWith("TicketModel(id: 12, ")) << ticket.toStdString();
    EXPECT_TRUE(ticket.endsWith("hasNewMessages: true)")) << ticket.toStdString();
}

TEST(Entities, FieldWiseEquality) {
    EXPECT_NE((TagsModel{1, "a", TagsColor::red}), (TagsModel{1, "a", TagsColor::blue}));
    EXPECT_EQ((SettingsModel{.isNotifyNewOrder = true}), (SettingsModel{.isNotifyNewOrder = true}));
    // A manager set to a default MessageManagerModel differs from having no manager.
    EXPECT_NE((MessageModel{.id = 1, .manager = MessageManagerModel{}}), (MessageModel{.id = 1}));
    const TicketModel t1{.id = 1};
    const TicketModel t2{.id = 2};
    // Ticket lists compare in item order.
    EXPECT_NE((TicketListModel{.items = {t1, t2}}), (TicketListModel{.items = {t2, t1}}));
    EXPECT_EQ((TicketListModel{.items = {t1, t2}}), (TicketListModel{.items = {t1, t2}}));
    EXPECT_EQ(qHash(TicketListModel{.items = {t1, t2}}, 0), qHash(TicketListModel{.items = {t1, t2}}, 0));
    // Different record types with the same fields hash differently.
    EXPECT_NE(qHash(PublicIpInfoModel{"a", "b"}, 0), qHash(AuthResponseModel{"a", "b"}, 0));
}

TEST(TicketModel, CopyWithKeepsOtherFields) {
    const TicketModel ticket{.id = 3,
                             .created = "2024-05-01T10:00:00",
                             .name = "Help",
                             .state = TicketState::waiting,
                             .department = 2,
                             .hasNewMessages = true};
    const TicketModel read = ticket.copyWith({.state = TicketState::open, .hasNewMessages = false});
    EXPECT_EQ(read.state, TicketState::open);
    EXPECT_FALSE(read.hasNewMessages);
    EXPECT_EQ(read.name, "Help");
    EXPECT_TRUE(read.changeStateDate.isEmpty());
    EXPECT_TRUE(read.lastMessageDate.isEmpty());
    // Copying the original values back restores equality, so copyWith touched no other field.
    EXPECT_EQ(read.copyWith({.state = TicketState::waiting, .hasNewMessages = true}), ticket);
    // closed is the third enum value, at index 2.
    EXPECT_EQ(enumIndex(TicketState::closed), 2);
}

TEST(CheckProxyModel, ParsesTypedPieces) {
    struct Expected {
        QString host, port;
        std::optional<QString> username, password;
    };
    // Pieces split at spaces, commas, newlines and tabs, and empty pieces are skipped. Each piece
    // splits at colons: two parts give host and port, four also give credentials, and any other
    // count is dropped. The port is not validated, so 'x' and an empty port stay, and duplicates
    // stay in order.
    const QList<std::pair<QString, QList<Expected>>> cases{
        {"1.2.3.4:8080", {{"1.2.3.4", "8080", std::nullopt, std::nullopt}}},
        {"h:1:user:pass", {{"h", "1", "user", "pass"}}},
        {"h:1:user", {}},
        {"h", {}},
        {"", {}},
        {" a:1 ,, b:2:u:p\n\tc:x ,d:1:2:3:4", {{"a", "1", {}, {}}, {"b", "2", "u", "p"}, {"c", "x", {}, {}}}},
        {"a:", {{"a", "", {}, {}}}},
        {" ,\n\t, ", {}},                                                 // separators only
        {",a:1", {{"a", "1", {}, {}}}},                                   // no entry for the empty leading piece
        {"a:1:u:p:x b:2 a:1", {{"b", "2", {}, {}}, {"a", "1", {}, {}}}},  // five parts dropped, duplicates stay
        {"fe80::1:2:3 2001:db8::1", {{"2001", "db8", "", "1"}}},          // IPv6: only a four-part accident stays
    };
    // Sizes are asserted first, so the index loop never reads past either list.
    for (const auto &[typed, expected] : cases) {
        const QList<CheckProxyModel> parsed = parseMultipleCheckProxies(typed);
        ASSERT_EQ(parsed.size(), expected.size()) << typed.toStdString();
        for (qsizetype i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].host, expected[i].host);
            EXPECT_EQ(parsed[i].port, expected[i].port);
            EXPECT_EQ(parsed[i].username, expected[i].username);
            EXPECT_EQ(parsed[i].password, expected[i].password);
        }
    }
}

TEST(PlainRecords, NothingMeasuredDefaults) {
    // A check result with only host and port set is invalid, with zero latency and unknown
    // anonymity.
    const ProxyCheckResultModel failed{.host = "h", .port = 1};
    EXPECT_FALSE(failed.valid);
    EXPECT_EQ(failed.latency.count(), 0);
    EXPECT_EQ(failed.anonymity, ProxyAnonymityLevel::unknown);
    const CheckResultSpeedModel nothing{.proxy = ProxyModel{.id = 5}};
    // A speed result with nothing measured holds a ping of -1 and zero for both speeds.
    EXPECT_EQ(nothing.ping, -1);
    EXPECT_EQ(nothing.download, 0.0);
    EXPECT_EQ(nothing.upload, 0.0);
    EXPECT_EQ(nothing.proxy.id, 5);
}
