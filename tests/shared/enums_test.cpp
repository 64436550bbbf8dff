#include <gtest/gtest.h>

#include <QHash>

#include "shared/enums/ip_type.h"
#include "shared/enums/ip_version.h"
#include "shared/enums/proxy_anonymity_level.h"
#include "shared/enums/renewal_periods.h"
#include "shared/enums/rest_method.h"
#include "shared/enums/state_proxy.h"
#include "shared/enums/state_result_check_proxy.h"
#include "shared/enums/status_proxy.h"
#include "shared/enums/subscription_type.h"
#include "shared/enums/success_response_mapper_type.h"
#include "shared/enums/support_department_type.h"
#include "shared/enums/tags_color.h"
#include "shared/enums/time_unit.h"
#include "shared/enums/type_proxy_enum.h"
#include "shared/flavor.h"
#include "shared/remote_exception.h"

namespace {
template <typename E>
QStringList namesOf() {
    QStringList names;
    for (E v : enumValues<E>()) names.append(enumName(v));
    return names;
}
}  // namespace

TEST(SharedEnums, ValuesInIndexOrder) {
    const QList<std::pair<QStringList, QStringList>> cases{
        {namesOf<Flavor>(), {"develop", "production"}},
        {namesOf<RestMethod>(), {"get", "post", "put", "patch", "delete"}},
        {namesOf<SuccessResponseMapperType>(),
         {"dataJsonObject", "paginationDataJsonArray", "dataJsonObjectWithoutData", "dataJsonArray", "jsonObject",
          "jsonArray"}},
        {namesOf<StateProxy>(), {"on", "off", "disabled", "pending"}},
        {namesOf<TimeUnit>(), {"hour", "day", "month"}},
        {namesOf<ProxyAnonymityLevel>(), {"high", "medium", "low", "unknown"}},
        {namesOf<StateResultCheckProxy>(), {"isValid", "all", "isNotValid"}},
        {namesOf<TypeProxyEnum>(), {"http", "socks", "shadowsocks", "vless", "none"}},
        {namesOf<IpType>(), {"dedicated", "shared"}},
        {namesOf<IpVersion>(), {"four", "six"}},
        {namesOf<StatusProxy>(), {"active", "expired", "inactive", "deleted"}},
        {namesOf<TagsColor>(), {"green", "blue", "red", "orange"}},
        {namesOf<SupportDepartmentType>(),
         {"support", "refund", "recommendation", "administration", "individualServers"}},
        {namesOf<SubscriptionType>(), {"ipv4", "ipv4vip", "ipv6", "mtproxy"}},
        {namesOf<AppExceptionType>(), {"remote"}},
        {namesOf<RemoteExceptionKind>(),
         {"noInternet", "network", "serverDefined", "serverUndefined", "badCertificate", "refreshTokenFailed",
          "timeout", "cancellation", "unknown"}},
    };
    for (const auto &[actual, expected] : cases) EXPECT_EQ(actual, expected);
    EXPECT_LT(enumIndex(StateProxy::disabled), enumIndex(StateProxy::pending));
}

TEST(SharedEnums, TextFormAndLookupByName) {
    EXPECT_EQ(enumText(RemoteExceptionKind::timeout), "RemoteExceptionKind.timeout");
    EXPECT_EQ(enumText(RestMethod::delete_), "RestMethod.delete");
    EXPECT_EQ(enumText(Flavor::develop), flavorText(Flavor::develop));
    EXPECT_EQ(enumFromName<RestMethod>("delete"), RestMethod::delete_);
    EXPECT_EQ(enumFromName<StateProxy>("pending"), StateProxy::pending);
    EXPECT_EQ(enumFromName<StateProxy>("Pending"), std::nullopt);  // case-sensitive
    EXPECT_EQ(enumFromName<StateProxy>(""), std::nullopt);
    EXPECT_EQ(enumFromName("bogus", TypeProxyEnum::http), TypeProxyEnum::http);
    EXPECT_EQ(enumText(RemoteExceptionKind::timeout), remoteExceptionKindName(RemoteExceptionKind::timeout));
}

TEST(SharedEnums, Payloads) {
    EXPECT_EQ(toInt(IpType::dedicated), 1);
    EXPECT_EQ(toInt(IpType::shared), 2);
    EXPECT_EQ(toInt(IpVersion::four), 4);
    EXPECT_EQ(toInt(IpVersion::six), 6);
    EXPECT_EQ(ipTypeFromCode(0), std::nullopt);
    EXPECT_EQ(ipVersionFromCode(0), std::nullopt);
    EXPECT_EQ(ipVersionFromCode(6), IpVersion::six);

    const QStringList types{"HTTP", "SOCKS5", "Shadowsocks", "VLESS", "Not selected"};
    for (TypeProxyEnum v : enumValues<TypeProxyEnum>()) EXPECT_EQ(payload(v).type, types.at(enumIndex(v)));
    EXPECT_EQ(enumValues<TypeProxyEnum>().last(), TypeProxyEnum::none);

    for (StatusProxy v : enumValues<StatusProxy>()) {
        EXPECT_EQ(payload(v).status, enumName(v));
        EXPECT_EQ(statusProxyFromStatus(payload(v).status), v);
    }
    for (TagsColor v : enumValues<TagsColor>()) {
        EXPECT_EQ(payload(v).color, enumName(v));
        EXPECT_EQ(tagsColorFromColor(payload(v).color), v);
    }
    EXPECT_EQ(tagsColorFromColor("Green"), std::nullopt);
    for (SupportDepartmentType v : enumValues<SupportDepartmentType>()) {
        EXPECT_EQ(payload(v).id, enumIndex(v) + 1);
        EXPECT_EQ(supportDepartmentTypeFromId(payload(v).id), v);
    }
}

TEST(SharedEnums, SubscriptionTypes) {
    struct Row {
        SubscriptionType value;
        QString key, title, label, orderType;
        std::optional<IpType> ipType;
        std::optional<IpVersion> ipVersion;
    };
    const QList<Row> rows{
        {SubscriptionType::ipv4, "ipv4", "IPv4 Shared", "IPv4", "shared_ipv4", IpType::shared, IpVersion::four},
        {SubscriptionType::ipv4vip, "ipv4vip", u"IPv4 Индивидуальные"_qs, "IPv4VIP", "dedicated_ipv4",
         IpType::dedicated, IpVersion::four},
        {SubscriptionType::ipv6, "ipv6", "IPv6 / 32", "IPv6", "ipv6", IpType::dedicated, IpVersion::six},
        {SubscriptionType::mtproxy, "mtproxy", u"Telegram Прокси"_qs, "MTProto", "mtproxy", std::nullopt, std::nullopt},
    };
    for (const Row &r : rows) {
        const auto &p = payload(r.value);
        EXPECT_EQ(p.key, r.key);
        EXPECT_EQ(p.title, r.title);
        EXPECT_EQ(p.label, r.label);
        EXPECT_EQ(p.orderType, r.orderType);
        EXPECT_EQ(p.ipType, r.ipType);
        EXPECT_EQ(p.ipVersion, r.ipVersion);
        EXPECT_EQ(subscriptionTypeFromKey(r.key), r.value);
    }
}

TEST(SharedEnums, RenewalPeriodsAndHash) {
    EXPECT_EQ(renewalPeriods(), (QList<qint64>{5, 30, 90, 360}));
    QHash<TagsColor, int> byColor{{TagsColor::red, 1}, {TagsColor::blue, 2}};
    EXPECT_EQ(byColor.value(TagsColor::red), 1);
    EXPECT_EQ(byColor.value(TagsColor::green), 0);
}
