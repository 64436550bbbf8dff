/*
 * Checks ProxyFilter::toParams by dumping its JSON and comparing the result with an expected
 * compact string, one table row per filter. In every row status is present, "active" unless set
 * otherwise. A single distinct IP version or type is sent, while choosing both sends none. Lists
 * such as countries, orders, tags and access IPs go under their plain key or an "_exclude" key
 * next to an exclude flag. Date ranges go out as UTC with milliseconds.
 */
#include "universal_app_tavrinor/app/logic/network/proxy_filter.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

struct FilterCase {
    const char *name;
    ProxyFilter filter;
    // The comparison is plain string equality, so a reordered key makes the row fail.
    const char *params;  // the query as compact JSON, in key order
};

// A fixed offset of 3 × 3600 s, or UTC+3: local midnight on 1 March is 21:00 UTC on 28 February,
// and adding 86399.999 s gives 20:59:59.999 UTC on 1 March.
const QDateTime kMoscowMidnight(QDate(2025, 3, 1), QTime(0, 0), QTimeZone(3 * 3600));

const std::vector<FilterCase> &filterCases() {
    // The rows show that a version chosen twice counts once (six becomes 6) and that shared and
    // dedicated map to 2 and 1. In the full row, the end dates come before the start dates and
    // ids, ips and ports come before the lists, whatever order the fields are set in.
    static const std::vector<FilterCase> cases{
        {"empty", ProxyFilter{}, R"({"status":"active"})"},
        {"expired", ProxyFilter{.status = StatusProxy::expired}, R"({"status":"expired"})"},
        {"bothIpVersions", ProxyFilter{.ipVersions = {IpVersion::four, IpVersion::six}}, R"({"status":"active"})"},
        {"oneIpVersionTwice", ProxyFilter{.ipVersions = {IpVersion::six, IpVersion::six}},
         R"({"status":"active","ip_version":6})"},
        {"oneIpVersionAndType", ProxyFilter{.ipVersions = {IpVersion::four}, .ipTypes = {IpType::shared}},
         R"({"status":"active","ip_version":4,"ip_type":2})"},
        {"bothIpTypes", ProxyFilter{.ipTypes = {IpType::shared, IpType::dedicated}}, R"({"status":"active"})"},
        {"countriesExcluded",
         ProxyFilter{.countries = {CountryModel{.code = "DE"}, CountryModel{.code = "FR"}}, .excludeCountries = true},
         R"({"status":"active","exclude_countries":true,"countries_exclude":["DE","FR"]})"},
        {"countriesIncluded", ProxyFilter{.countries = {CountryModel{.code = "NL"}}},
         R"({"status":"active","exclude_countries":false,"countries":["NL"]})"},
        {"aLocalDateInUtc",
         ProxyFilter{.createdRange = DateTimeRange{kMoscowMidnight, kMoscowMidnight.addSecs(86399).addMSecs(999)}},
         R"({"status":"active","start_date_from":"2025-02-28T21:00:00.000Z","start_date_to":"2025-03-01T20:59:59.999Z"})"},
        {"everythingInKeyOrder",
         ProxyFilter{.status = StatusProxy::inactive,
                     .ipVersions = {IpVersion::four},
                     .ipTypes = {IpType::dedicated},
                     .tags = {TagsModel{.id = 7}},
                     .accessIps = {AccessIpModel{.id = 9}, AccessIpModel{.id = 10}},
                     .ips = {"1.2.3.4"},
                     .ids = {1, 2},
                     .ports = {8080},
                     .orders = {55},
                     .countries = {CountryModel{.code = "US"}},
                     .excludeTags = true,
                     .excludeAccessIps = false,
                     .excludeOrders = true,
                     .excludeCountries = false,
                     .createdRange = DateTimeRange{QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC),
                                                   QDateTime(QDate(2025, 1, 2), QTime(0, 0), Qt::UTC)},
                     .endRange = DateTimeRange{QDateTime(QDate(2025, 2, 1), QTime(12, 30, 5, 7), Qt::UTC),
                                               QDateTime(QDate(2025, 2, 3), QTime(0, 0), Qt::UTC)}},
         R"({"status":"inactive","ip_version":4,"ip_type":1,"ids":[1,2],"ips":["1.2.3.4"],"ports":[8080],)"
         R"("exclude_countries":false,"countries":["US"],"exclude_orders":true,"orders_exclude":[55],)"
         R"("exclude_tags":true,"tags_exclude":[7],"exclude_access_ips":false,"access_ips":[9,10],)"
         R"("end_date_from":"2025-02-01T12:30:05.007Z","end_date_to":"2025-02-03T00:00:00.000Z",)"
         R"("start_date_from":"2025-01-01T00:00:00.000Z","start_date_to":"2025-01-02T00:00:00.000Z"})"},
    };
    return cases;
}

}  // namespace

TEST(ProxyFilter, ToParamsSendsWhatTheFilterHolds) {
    for (const FilterCase &c : filterCases()) {
        // Names the failing row in the output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filter.toParams().dump(), c.params);
    }
}
