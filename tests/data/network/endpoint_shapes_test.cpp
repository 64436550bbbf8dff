/*
 * Runs a small endpoint service through DirectoryAppServerApiClient against the fake primary
 * backend. It checks how each response envelope type decodes over the wire and how resultOf turns
 * a request task into a Result. In ExampleApiService, the template argument of each request call
 * names the expected body shape. The fixture uses the develop flavor, so the client has one URL
 * and no failure is repeated on the fallback. Failure cases check the error kind, whether the
 * error is the shared unknown constant, and the type of any root cause.
 */
#include <gtest/gtest.h>

#include "data/network/clients/directory_app_server_api_client.h"
#include "data/network/result_of.h"
#include "network_test_support.h"

using fake::FakeRoute;
using json = nlohmann::ordered_json;

namespace {

struct Item {
    qint64 id = 0;
    friend bool operator==(const Item &, const Item &) = default;
    // value_or covers only an absent id. A present id of the wrong type throws, as the
    // JsonTypeError case below expects.
    static Item fromJson(const json &j) { return Item{JsonReaders::readInt(j, "id").value_or(0)}; }
};

// An endpoint set written the way the API services are: one short method per
// endpoint, the result type naming the body's shape.
class ExampleApiService {
public:
    explicit ExampleApiService(std::shared_ptr<RestApiClient> client) : m_client(std::move(client)) {}

    QCoro::Task<Item> item() { return m_client->request<Item>(RestMethod::get, QStringLiteral("/item")); }
    QCoro::Task<QList<Item>> items(json query) {
        // The query is handed over as a JSON object and encoded by the HTTP client, so {"limit":
        // 2} arrives as limit=2.
        return m_client->request<QList<Item>>(RestMethod::get, QStringLiteral("/items"),
                                              {.queryParameters = std::move(query)});
    }
    QCoro::Task<DataResponse<Item>> data() {
        return m_client->request<DataResponse<Item>>(RestMethod::get, QStringLiteral("/data"));
    }
    QCoro::Task<PaginationDataResponse<Item>> page() {
        return m_client->request<PaginationDataResponse<Item>>(RestMethod::get, QStringLiteral("/page"));
    }
    QCoro::Task<DataWithoutDataResponse> status(json body) {
        return m_client->request<DataWithoutDataResponse>(RestMethod::post, QStringLiteral("/status"),
                                                          {.body = std::move(body)});
    }
    QCoro::Task<DataListResponse<Item>> list() {
        return m_client->request<DataListResponse<Item>>(RestMethod::get, QStringLiteral("/list"));
    }

private:
    std::shared_ptr<RestApiClient> m_client;
};

class EndpointShapesTest : public nettest::TwoBackends {
protected:
    void SetUp() override {
        nettest::TwoBackends::SetUp();
        EnvConstants::setFlavor(Flavor::develop);  // one URL: nothing is repeated elsewhere
        service = std::make_unique<ExampleApiService>(
            std::make_shared<DirectoryAppServerApiClient>(std::make_shared<ApiBaseUrlSwitcher>()));
    }
    void answer(const char *path, FakeRoute route) {
        // The route takes any method at the API path prefix plus the endpoint path, because the
        // client puts that prefix in front of each endpoint path.
        primary.route("*", nettest::kApiPath + QLatin1String(path), std::move(route));
    }

    std::unique_ptr<ExampleApiService> service;
};

}  // namespace

TEST_F(EndpointShapesTest, EachEnvelopeTypeReadsItsShapeOverTheWire) {
    answer("/item", FakeRoute::json(200, {{"id", 1}}));
    answer("/items", FakeRoute::json(200, {{{"id", 2}}, {{"id", 3}}}));
    // DataResponse reads the object under "data"; the "status" member sits beside it.
    answer("/data", FakeRoute::json(200, {{"status", 200}, {"data", {{"id", 4}}}}));
    // PaginationDataResponse reads "isNext" plus a list under "data".
    answer("/page", FakeRoute::json(200, {{"isNext", false}, {"page", 1}, {"data", {{{"id", 5}}}}}));
    answer("/status", FakeRoute::json(201, {{"success", true}, {"message", "done"}}));
    // DataListResponse reads the list and meta.pagy_info, whose "next" of 2 compares equal to
    // Meta(PageInfo(2)).
    answer("/list", FakeRoute::json(200, {{"data", {{{"id", 6}}}}, {"meta", {{"pagy_info", {{"next", 2}}}}}}));

    EXPECT_EQ(test::await(service->item()), Item{1});
    EXPECT_EQ(test::await(service->items({{"limit", 2}})), (QList<Item>{{2}, {3}}));
    // Index 1, because the /item call was the first request to reach the primary.
    EXPECT_EQ(primary.requests().at(1).rawQuery, QStringLiteral("limit=2"));
    EXPECT_EQ(test::await(service->data()).data, Item{4});
    const auto page = test::await(service->page());
    EXPECT_EQ(page.isNext, false);
    EXPECT_EQ(page.data, (QList<Item>{{5}}));
    const auto status = test::await(service->status({{"x", 1}}));
    EXPECT_EQ(status.success, true);
    EXPECT_EQ(status.message, QStringLiteral("done"));
    EXPECT_EQ(test::await(service->list()).meta, Meta(PageInfo(2)));
}

TEST_F(EndpointShapesTest, ResultOfIsTheOneWayToAResult) {
    struct Case {
        const char *name;
        FakeRoute answer;
        RemoteExceptionKind kind;
        bool sharedUnknown;  // the data sources' constant, without a root cause
        QString rootType;
    };
    const std::vector<Case> cases = {
        // A body of another shape is the data source's own finding.
        {"object where a list is expected", FakeRoute::json(200, {{"id", 1}}), RemoteExceptionKind::unknown, true, {}},
        // A record that fails to decode is the REST client's, with its cause.
        {"element that is no object", FakeRoute::json(200, {1}), RemoteExceptionKind::unknown, false,
         QStringLiteral("JsonTypeError")},
        {"member of the wrong type", FakeRoute::json(200, {{{"id", "x"}}}), RemoteExceptionKind::unknown, false,
         QStringLiteral("JsonTypeError")},
        {"server error body", FakeRoute::json(400, {{"detail", "no"}}), RemoteExceptionKind::serverDefined, false, {}},
        {"malformed error body", FakeRoute::json(400, json::object()), RemoteExceptionKind::unknown, true, {}},
    };
    for (const auto &c : cases) {
        answer("/items", c.answer);
        // Each round replaces the /items route, so every case runs a fresh request against its own
        // answer.
        const Result<QList<Item>> result = test::await(resultOf(service->items({})));
        ASSERT_TRUE(result.isFailure()) << c.name;
        EXPECT_EQ(result.error()->kind(), c.kind) << c.name;
        // Identity with the shared unknown constant holds only where the data source itself
        // rejects the body: a wrong shape, or an error body it cannot read. It does not hold where
        // the REST client wraps a decoding cause, or where the server defined the error.
        EXPECT_EQ(result.error() == RemoteExceptions::unknown(), c.sharedUnknown) << c.name;
        EXPECT_EQ(result.error()->rootException() ? result.error()->rootException()->type : QString(), c.rootType)
            << c.name;
    }

    answer("/items", FakeRoute::json(200, {{{"id", 7}}}));
    const Result<qsizetype> counted =
        test::await(resultOf(service->items({}), [](const QList<Item> &items) { return items.size(); }));
    ASSERT_TRUE(counted.isSuccess());
    EXPECT_EQ(counted.value(), 1);

    // What the map throws is a failure like any other; RootCause::kept keeps it.
    const auto failing = [](const QList<Item> &) -> qsizetype { throw std::invalid_argument("limit is no integer"); };
    // Without RootCause::kept, an exception thrown by the map collapses into the shared unknown
    // constant and its message is lost.
    EXPECT_EQ(test::await(resultOf(service->items({}), failing)).error(), RemoteExceptions::unknown());
    const auto kept = test::await(resultOf(service->items({}), failing, RootCause::kept)).error();
    ASSERT_TRUE(kept->rootException());
    EXPECT_EQ(kept->kind(), RemoteExceptionKind::unknown);
    EXPECT_EQ(kept->rootException()->message, QStringLiteral("limit is no integer"));
}

TEST_F(EndpointShapesTest, SharedConstantsPassThroughIdentityEqual) {
    answer("/item", FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    auto token = std::make_shared<CancelToken>();
    auto client = std::make_shared<DirectoryAppServerApiClient>(std::make_shared<ApiBaseUrlSwitcher>());
    // The route never answers, so the call stays pending and is ended by cancellation rather than
    // by a timeout.
    auto call = client->request<Item>(RestMethod::get, QStringLiteral("/item"), {.cancelToken = token});
    token->cancel();
    // Cancellation reaches the Result as the shared cancellation constant.
    EXPECT_EQ(test::await(resultOf(std::move(call))).error(), RemoteExceptions::cancellation());
}
