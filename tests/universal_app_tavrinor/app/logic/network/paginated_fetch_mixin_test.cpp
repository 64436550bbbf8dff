/*
 * Tests PaginatedFetchMixin::fetchPage against a fake list endpoint that records each query as
 * compact JSON and answers with a result the test can set. The tests show that a page asks for
 * limit 100 plus offset and query in that order, that an empty query is left out, that turning
 * pagination off drops limit and offset, and that a failure becomes an empty last page with a
 * snack bar only when asked for.
 */
#include "universal_app_tavrinor/app/logic/network/paginated_fetch_mixin.h"

#include <gtest/gtest.h>

#include "app_services_fixture.h"

namespace {

// A list endpoint that records each query and answers with `answer`.
struct ListEndpoint {
    QStringList queries;
    // By default the endpoint answers ids 1, 2 and 3 with isNext true.
    Result<PaginationResponseModel<qint64>> answer = PaginationResponseModel<qint64>{{1, 2, 3}, true};

    PaginatedFetchMixin::Fetch<qint64> fetch() {
        // Captures this, so the endpoint must outlive the returned function; both are fixture
        // members here.
        return [this](QueryMap query) -> QCoro::Task<Result<PaginationResponseModel<qint64>>> {
            queries.append(QString::fromStdString(query.dump()));
            co_return Result<PaginationResponseModel<qint64>>(answer);  // a copy: QCoro moves a returned member
        };
    }
};

class PaginatedFetchMixinTest : public apptest::AppServicesTest {
protected:
    PaginatedFetchMixin pager;
    ListEndpoint endpoint;
};

}  // namespace

TEST_F(PaginatedFetchMixinTest, APageAsksForLimitOffsetAndQueryInThisOrder) {
    const PageResult<qint64> page = test::await(pager.fetchPage<qint64>(200, QStringLiteral("10.0"), endpoint.fetch()));
    // The offset of 200 is sent unchanged, and the limit is fixed at 100.
    EXPECT_EQ(endpoint.queries, QStringList{R"({"limit":100,"offset":200,"query":"10.0"})"});
    EXPECT_EQ(page.data, (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(page.isNext);
}

TEST_F(PaginatedFetchMixinTest, WithoutPaginationOnlyTheQueryIsSent) {
    // With pagination off, the offset of 5 is not sent, and an empty query leaves an empty object
    // "{}".
    test::await(pager.fetchPage<qint64>(5, QString(), endpoint.fetch(), false, false));
    test::await(pager.fetchPage<qint64>(5, QStringLiteral("home"), endpoint.fetch(), false, false));
    test::await(pager.fetchPage<qint64>(0, QString(), endpoint.fetch()));
    EXPECT_EQ(endpoint.queries, (QStringList{"{}", R"({"query":"home"})", R"({"limit":100,"offset":0})"}));
}

TEST_F(PaginatedFetchMixinTest, AFailureIsAnEmptyLastPageWithASnackBarOnlyWhenAsked) {
    // With a timeout, the first call shows no snack bar; the fourth argument set to true shows the
    // timeout text.
    endpoint.answer = makeRemoteException(RemoteExceptionKind::timeout);
    const PageResult<qint64> quiet = test::await(pager.fetchPage<qint64>(0, QString(), endpoint.fetch()));
    EXPECT_TRUE(quiet.data.isEmpty());
    EXPECT_FALSE(quiet.isNext);
    EXPECT_EQ(snackBarsShown(), 0);

    const PageResult<qint64> loud = test::await(pager.fetchPage<qint64>(0, QString(), endpoint.fetch(), true));
    EXPECT_TRUE(loud.data.isEmpty());
    EXPECT_FALSE(loud.isNext);
    EXPECT_EQ(snackBarsShown(), 1);
    EXPECT_EQ(snackBars().text(), QStringLiteral("Request timed out. Please try again"));
}
