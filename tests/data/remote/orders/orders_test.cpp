/*
 * Tests the orders repository. Calls go through OrdersRepositoryImpl, OrdersRemoteDataSource and
 * OrdersApiService over a client that carries a token, to a fake backend. The tests cover how
 * isNext follows from the page size and the limit, how order records map with their defaults,
 * which field types fail a page, and that a 401 leads to one sign-in and one repeat of the
 * request. A last test checks that the repository hands the query map to its data source
 * unchanged.
 */
#include <gtest/gtest.h>

#include "data/network/clients/orders_app_server_api_client.h"
#include "data/remote/orders/order_data_mapper.h"
#include "data/remote/orders/orders_remote_data_source.h"
#include "data/remote/orders/orders_repository_impl.h"
#include "data/remote/remote_test_support.h"

using fake::FakeRoute;
using fake::RecordedRequest;
using json = nlohmann::ordered_json;

namespace {

// The ids run from 1 to count, so the last item's id equals the count, and this shows the
// backend's order is kept.
json orders(int count) {
    json list = json::array();
    for (int i = 1; i <= count; ++i) list.push_back({{"id", i}});
    return list;
}

class OrdersTest : public remotetest::OneBackend {
protected:
    void SetUp() override {
        OneBackend::SetUp();
        repository = std::make_shared<OrdersRepositoryImpl>(std::make_shared<OrdersRemoteDataSource>(
            std::make_shared<OrdersApiService>(tokenClient<OrdersAppServerApiClient>())));
    }

    Result<PaginationResponseModel<OrderModel>> fetchOrders(json query) {
        return test::await(repository->fetchOrders(std::move(query)));
    }

    std::shared_ptr<OrdersRepository> repository;
};

}  // namespace

TEST_F(OrdersTest, OrderPagesAreFullWhenTheyHoldTheLimit) {
    struct Case {
        const char *name;
        json query;
        int returned;
        bool isNext;
    };
    // isNext is true when the page holds as many orders as the limit, which is 50 when the query
    // gives none. So 50 orders with no limit gives true, 49 gives false, and 10 orders under limit
    // 10 gives true at any offset.
    const std::vector<Case> cases = {
        {"no limit, 50 orders", json::object(), 50, true},
        {"no limit, 49 orders", json::object(), 49, false},
        {"limit 50, 49 orders", {{"limit", 50}, {"offset", 0}}, 49, false},
        {"limit 10, 10 orders", {{"limit", 10}, {"offset", 40}}, 10, true},
    };
    for (const auto &c : cases) {
        answer("GET", QStringLiteral("/orders"), FakeRoute::json(200, orders(c.returned)));
        const auto page = fetchOrders(c.query);
        ASSERT_TRUE(page.isSuccess()) << c.name;
        EXPECT_EQ(page.value().items.size(), c.returned) << c.name;
        EXPECT_EQ(page.value().items.last().id, c.returned) << c.name;  // the backend's order
        EXPECT_EQ(page.value().isNext, c.isNext) << c.name;
    }
    // This is the last case's request: the query is sent as given, limit then offset, with the
    // bearer token from the token client.
    EXPECT_EQ(lastRequest().rawQuery, QStringLiteral("limit=10&offset=40"));
    EXPECT_EQ(lastRequest().header("authorization"), QByteArray("Bearer token-1"));

    answer("GET", QStringLiteral("/orders"), FakeRoute::json(200, orders(3)));
    // The limit has to be a JSON integer. A text limit or 50.0 fails as unknown, even though the
    // backend has three orders ready.
    remotetest::expectUnknown(fetchOrders({{"limit", "50"}}).error(), false, "text limit");
    remotetest::expectUnknown(fetchOrders({{"limit", 50.0}}).error(), false, "fractional limit");
}

TEST_F(OrdersTest, OrdersMapWithTheirDefaultsAndReceivedMustBeAFlag) {
    // The first order has only an id. The second has every field, with an id too large for 32 bits
    // and a fractional proxy_count.
    answer("GET", QStringLiteral("/orders"), FakeRoute::json(200, json::parse(R"([
               {"id": 7},
               {"id": 4829002399, "create_date": "2024-05-01", "ip_type": 2, "ip_version": 6, "country_id": "de",
                "proxy_count": 3.9, "earliest_date_end": "2024-06-01", "received": true}])")));
    const auto page = fetchOrders(json::object());
    ASSERT_TRUE(page.isSuccess());
    // When they are absent, ipType defaults to 1 and ipVersion to 4.
    EXPECT_EQ(page.value().items.at(0), (OrderModel{.id = 7, .ipType = 1, .ipVersion = 4}));
    // A proxy_count of 3.9 becomes 3, so fractions are cut off, not rounded.
    EXPECT_EQ(page.value().items.at(1), (OrderModel{.id = 4829002399,
                                                    .createDate = "2024-05-01",
                                                    .ipType = 2,
                                                    .ipVersion = 6,
                                                    .countryId = "de",
                                                    .proxyCount = 3,
                                                    .earliestDateEnd = "2024-06-01"}));
    // A missing record maps to a default-constructed OrderModel.
    EXPECT_EQ(OrderDataMapper::toModel(std::nullopt), OrderModel{});

    struct Case {
        const char *name;
        json order;
    };
    // received must be a real JSON boolean; text or a number fails it. Ids and dates must also
    // have their own type. Each bad order comes after a valid one, so one bad record fails the
    // whole page.
    const std::vector<Case> failing = {
        {"received as text", {{"id", 1}, {"received", "yes"}}},
        {"received as a number", {{"id", 1}, {"received", 1}}},
        {"id as text", {{"id", "1"}}},
        {"date as a number", {{"id", 1}, {"create_date", 20240501}}},
    };
    for (const auto &c : failing) {
        answer("GET", QStringLiteral("/orders"), FakeRoute::json(200, json::array({{{"id", 2}}, c.order})));
        const auto result = fetchOrders(json::object());
        ASSERT_TRUE(result.isFailure()) << c.name;
        EXPECT_EQ(result.error()->kind(), RemoteExceptionKind::unknown) << c.name;
    }
    // A single object in place of the list also fails as unknown.
    answer("GET", QStringLiteral("/orders"), FakeRoute::json(200, {{"id", 1}}));
    remotetest::expectUnknown(fetchOrders(json::object()).error(), false, "object instead of a list");
}

TEST_F(OrdersTest, AnOrders401SignsInOnceAndRepeatsTheRequest) {
    // The route answers 401 unless the request carries the token the login route hands out. A
    // success therefore proves the request was repeated with the new token.
    answer("GET", QStringLiteral("/orders"), [](const RecordedRequest &r) {
        return r.header("authorization") == QByteArray("Bearer token-2") ? FakeRoute::json(200, orders(2))
                                                                         : FakeRoute::json(401, {{"detail", "no"}});
    });
    answer("POST", QStringLiteral("/user/login"), FakeRoute::json(200, {{"token", "token-2"}}));
    const auto page = fetchOrders({{"limit", 50}, {"offset", 0}});
    ASSERT_TRUE(page.isSuccess());
    EXPECT_EQ(page.value().items.size(), 2);
    EXPECT_EQ(backend.requestCount("POST", api(QStringLiteral("/user/login"))), 1);
    EXPECT_EQ(backend.requestCount("GET", api(QStringLiteral("/orders"))), 2);
    // The new token is kept in the store for later calls.
    EXPECT_EQ(tokens->storedAccessToken(), QStringLiteral("token-2"));
}

TEST(OrdersRepositoryImpl, ForwardsToTheRemoteSource) {
    // The fake source keeps the query map it received so the test can compare it with what was
    // passed in.
    struct Orders : OrdersDataSource {
        json seen;
        QCoro::Task<Result<PaginationResponseModel<OrderModel>>> fetchOrders(QueryMap query) override {
            seen = query;
            co_return PaginationResponseModel<OrderModel>{{OrderModel{.id = 4}}, true};
        }
    };
    auto orders = std::make_shared<Orders>();
    OrdersRepositoryImpl repository(orders, nullptr);
    const auto page = test::await(repository.fetchOrders({{"limit", 50}, {"offset", 0}}));
    EXPECT_EQ(page.value().items, QList<OrderModel>{OrderModel{.id = 4}});
    EXPECT_EQ(orders->seen, (json{{"limit", 50}, {"offset", 0}}));
}
