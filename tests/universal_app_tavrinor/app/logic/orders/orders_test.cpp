/*
 * Tests OrdersService paging and OrdersStore, which mirrors the service's list and flags, against
 * a scripted orders repository. The service's init loads offset 0, and each loadOrders asks for
 * the next 50 at the number already loaded. A page shorter than 50 ends paging, while a failed
 * page keeps the offset and isMoreOrder so it is asked again. Holds let a test keep a request
 * pending to show that overlapping loads are refused and that a page arriving after clearData is
 * dropped.
 */
#include <gtest/gtest.h>

#include <deque>

#include "domain/fakes/fake_repositories.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/orders/orders_store.h"

namespace storetest {
namespace {

// Builds ids first to first+count-1, each with a proxy count of 1.
QList<OrderModel> orders(qint64 first, qsizetype count) {
    QList<OrderModel> list;
    for (qsizetype i = 0; i < count; ++i) list.append(OrderModel{.id = first + i, .proxyCount = 1});
    return list;
}

Result<PaginationResponseModel<OrderModel>> page(QList<OrderModel> items) {
    // isNext is true only for a full page: 50 items give true, 3 give false.
    const bool full = items.size() == OrdersService::kOrderPageLimit;
    return PaginationResponseModel<OrderModel>{std::move(items), full};
}

// The orders endpoint of a test: answers the pages put in, in order (an
// empty page once they are used up), records each request as
// "fetchOrders <query>" and waits while the test holds "fetchOrders".
class ScriptedOrdersRepository : public OrdersRepository, public DomainFakes::Recorder {
public:
    explicit ScriptedOrdersRepository(Holds &holds) : m_holds(holds) {}

    std::deque<Result<PaginationResponseModel<OrderModel>>> pages;

    QCoro::Task<Result<PaginationResponseModel<OrderModel>>> fetchOrders(QueryMap q) override {
        record("fetchOrders", q);
        auto held = m_holds.pass(QStringLiteral("fetchOrders"));
        co_await std::move(held);
        // Once the script runs out it answers an empty page, which also ends paging.
        if (pages.empty()) co_return page({});
        // Copies the front entry before popping it, so the stored value is not moved from while it
        // is still in the deque.
        auto answer = pages.front();
        pages.pop_front();
        co_return answer;
    }

private:
    Holds &m_holds;
};

class OrdersTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Installs the scripted repository in the locator and keeps a handle to script its pages
        // and read its calls.
        backend = replace<OrdersRepository>(std::make_shared<ScriptedOrdersRepository>(holds));
    }
    std::shared_ptr<OrdersService> service() { return get<OrdersService>(); }
    QList<qint64> listedIds() {
        QList<qint64> ids;
        for (const OrderModel &o : service()->ordersList().items()) ids.append(o.id);
        return ids;
    }
    static QString request(qint64 offset) {
        // The recorded form of one request, with a limit of 50 and the given offset.
        return QStringLiteral("fetchOrders {\"limit\":50,\"offset\":%1}").arg(offset);
    }

    std::shared_ptr<ScriptedOrdersRepository> backend;
};

TEST_F(OrdersTest, PagesAreAskedAtOffsetsZeroThenFiftyAndAShortPageEndsPaging) {
    // A full page and then a 3-item page: the short page ends paging, so the third loadOrders
    // sends nothing.
    backend->pages = {page(orders(1, 50)), page(orders(51, 3))};
    OrdersStore store(service());
    EXPECT_TRUE(store.isInitOrder()) << "nothing loaded yet";
    test::await(service()->init());
    EXPECT_FALSE(store.isInitOrder());
    EXPECT_TRUE(store.isMoreOrder());
    test::await(store.loadOrders());
    EXPECT_FALSE(store.isMoreOrder());
    test::await(store.loadOrders());
    EXPECT_EQ(backend->calls, (QStringList{request(0), request(50)}));
    EXPECT_EQ(listedIds().size(), 53);
    EXPECT_EQ(listedIds().last(), 53);
    EXPECT_EQ(store.ordersListModel(), service()->ordersListModel()) << "the service's list itself";
    EXPECT_EQ(store.ordersListModel()->rowCount(), 53);
}

TEST_F(OrdersTest, AFailedPageShowsTheErrorAndIsAskedAgain) {
    // The middle entry fails, so the second loadOrders shows one error, keeps 50 items and
    // isMoreOrder, and the retry at offset 50 gets ids 51 to 100.
    backend->pages = {page(orders(1, 50)), makeRemoteException(RemoteExceptionKind::serverDefined, 500),
                      page(orders(51, 50))};
    OrdersStore store(service());
    test::await(service()->init());
    test::await(store.loadOrders());
    EXPECT_TRUE(store.isMoreOrder());
    EXPECT_FALSE(store.isLoadingPaginationOrder());
    EXPECT_EQ(listedIds().size(), 50);
    ASSERT_EQ(snackBars.size(), 1u);
    EXPECT_EQ(snackBars[0].type, "error");
    test::await(store.loadOrders());
    EXPECT_EQ(backend->calls, (QStringList{request(0), request(50), request(50)}));
    EXPECT_EQ(listedIds().size(), 100);
}

TEST_F(OrdersTest, AFailedFirstLoadStillEndsIt) {
    // Even when the first load fails, init clears isInitOrder and leaves isMoreOrder true with an
    // empty list.
    backend->pages = {makeRemoteException(RemoteExceptionKind::timeout)};
    test::await(service()->init());
    EXPECT_FALSE(service()->isInitOrder());
    EXPECT_TRUE(service()->isMoreOrder());
    EXPECT_TRUE(listedIds().isEmpty());
}

TEST_F(OrdersTest, NothingIsAskedWhileTheFirstLoadRunsOrAnotherPageLoads) {
    backend->pages = {page(orders(1, 50)), page(orders(51, 50))};
    OrdersStore store(service());
    // Keeps init's request pending, so the loadOrders during it returns without sending a request.
    holds.hold("fetchOrders");
    auto initialising = service()->init();
    test::await(store.loadOrders());  // a scroll to the end while the first page loads
    EXPECT_EQ(backend->calls, QStringList{request(0)});
    holds.release("fetchOrders");
    test::await(std::move(initialising));

    holds.hold("fetchOrders");
    // While this page is held, a second loadOrders and a direct fetchOrders are both refused.
    auto paging = store.loadOrders();
    EXPECT_TRUE(store.isLoadingPaginationOrder());
    test::await(store.loadOrders());
    EXPECT_FALSE(test::await(service()->fetchOrders())) << "the service refuses an overlapping page too";
    holds.release("fetchOrders");
    test::await(std::move(paging));
    EXPECT_FALSE(store.isLoadingPaginationOrder());
    EXPECT_EQ(backend->calls, (QStringList{request(0), request(50)}));
    EXPECT_EQ(listedIds().size(), 100);
    EXPECT_EQ(listedIds().first(), 1);
    EXPECT_EQ(listedIds().last(), 100);
}

TEST_F(OrdersTest, AfterSignOutTheMirrorIsEmptyWithTheFirstLoadPendingAndALatePageLandsNowhere) {
    // The third scripted page, ids 900 and 901, serves the new user's first load.
    backend->pages = {page(orders(1, 50)), page(orders(51, 50)), page(orders(900, 2))};
    OrdersStore store(service());
    test::await(service()->init());
    holds.hold("fetchOrders");
    auto paging = store.loadOrders();
    // Clears while the offset-50 page is still held: the mirror empties, the first load counts as
    // pending again and more is expected.
    service()->clearData();
    EXPECT_TRUE(store.ordersList().isEmpty());
    EXPECT_TRUE(store.isInitOrder());
    EXPECT_TRUE(store.isMoreOrder());

    // The next user's first load is not held up by the old page.
    auto initialising = service()->init();
    holds.release("fetchOrders");
    test::await(std::move(paging));
    test::await(std::move(initialising));
    // The late page at offset 50 is dropped, so only the new first load's two items remain, and
    // with 2 < 50 paging ends.
    EXPECT_EQ(listedIds(), (QList<qint64>{900, 901}));
    EXPECT_EQ(backend->calls, (QStringList{request(0), request(50), request(0)}));
    EXPECT_FALSE(store.isMoreOrder());
}

TEST_F(OrdersTest, ADisposedStoreNoLongerFollowsTheService) {
    backend->pages = {page(orders(1, 50))};
    OrdersStore store(service());
    // After disposeControllers the store keeps its last values, so isInitOrder stays true after
    // the service's init finishes.
    store.disposeControllers();
    test::await(service()->init());
    EXPECT_FALSE(service()->isInitOrder());
    EXPECT_TRUE(store.isInitOrder()) << "the value of the moment it was disposed";
}

}  // namespace
}  // namespace storetest
