/*
 * Tests the subscriptions store, which holds one order form per proxy group, its local and MTProto
 * prices, coupon pricing and purchases. It runs against a fake balance repository loaded with a
 * fixed price list and fake proxy, orders and directory repositories that answer, and a recording
 * router over the order, orders and payment routes. The price list puts MTProto first, so a
 * group's index differs from its type. The fakes write their calls into one shared `events` list,
 * which lets a test check the order of the refreshes after a purchase. Gates hold a price or order
 * request while the test changes the form, taps again or drops the store.
 */
#include "universal_app_tavrinor/app/logic/billing/subscriptions_store.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "domain/fakes/fake_repositories.h"
#include "fake_balance_repository.h"
#include "recording_router.h"
#include "shared/spawn.h"
#include "store_test_fixture.h"
#include "support/test_gate.h"
#include "universal_app_tavrinor/app/logic/billing/balance_service.h"
#include "universal_app_tavrinor/app/logic/billing/balance_store.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace storetest {
namespace {

using billingtest::FakeBalanceRepository;

// The keys of the per-group form maps, one for each group in priceList.
const QString kIpv4 = QStringLiteral("IPv4 Shared");
const QString kVip = QStringLiteral("IPv4 Индивидуальные");
const QString kIpv6 = QStringLiteral("IPv6 / 32");
const QString kMt = QStringLiteral("Telegram Прокси");

// One price row: the quantity range from low to high, a period and a price per proxy. row(10, 300,
// 5, 0.5) prices 10 proxies for 5 days at 0.5 each.
PricesModel row(qint64 low, qint64 high, qint64 period, double price) { return {{low, high}, period, price}; }

// Groups in the backend's order: MTProto first, so indexes differ from types.
QList<GroupeInfoSubModel> priceList() {
    // Each group gives a quantity maximum, its periods, its price rows and its type. MTProto has
    // periods but no price rows, so its price comes from the backend.
    return {
        {2000, {5, 30, 90, 360}, {}, SubscriptionType::mtproxy},
        {300, {5, 30}, {row(10, 300, 5, 0.5), row(10, 300, 30, 1.25)}, SubscriptionType::ipv4},
        {100, {30}, {row(1, 100, 30, 2.0)}, SubscriptionType::ipv4vip},
        {1000, {30}, {row(10, 1000, 30, 0.1)}, SubscriptionType::ipv6},
    };
}
constexpr int kMtIndex = 0;
constexpr int kIpv4Index = 1;

// Logs the proxy list and MTProto loads into the shared event list.
class LoggingProxyRepository : public DomainFakes::FakeProxyRepository {
public:
    // Keeps a reference to the fixture's event list, so the list must outlive the repository.
    explicit LoggingProxyRepository(QStringList &events) : m_events(events) {}
    QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> fetchProxy(QueryMap q) override {
        // Logged before delegating, so the list shows the order in which the requests started.
        m_events.append(QStringLiteral("fetchProxy"));
        co_return co_await FakeProxyRepository::fetchProxy(std::move(q));
    }
    QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> fetchMtProxies(QueryMap q) override {
        m_events.append(QStringLiteral("fetchMtProxies"));
        co_return co_await FakeProxyRepository::fetchMtProxies(std::move(q));
    }

private:
    QStringList &m_events;
};

class LoggingOrdersRepository : public DomainFakes::FakeOrdersRepository {
public:
    explicit LoggingOrdersRepository(QStringList &events) : m_events(events) {}
    QCoro::Task<Result<PaginationResponseModel<OrderModel>>> fetchOrders(QueryMap q) override {
        m_events.append(QStringLiteral("fetchOrders"));
        co_return co_await FakeOrdersRepository::fetchOrders(std::move(q));
    }

private:
    QStringList &m_events;
};

class SubscriptionsStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        NetworkRequestHandler::resetForTesting();
        test::await(serviceLocator().get<BillingHook>()->initialize());
        // The hook is initialized first. The repositories are replaced afterwards and filled with
        // the price list, the scripted prices, the event sink and an empty operation history.
        billing = replace<BalanceRepository>(std::make_shared<FakeBalanceRepository>());
        replace<ExtendRepository>(std::make_shared<billingtest::FakeExtendRepository>());
        billing->subscriptions = priceList();
        billing->amounts = billingtest::scriptedPrices;
        billing->events = &events;
        billing->operations = QList<OperationModel>{};
        // The refreshes after a purchase answer, so that only the store's messages show.
        replace<ProxyRepository>(std::make_shared<LoggingProxyRepository>(events))->failure = nullptr;
        replace<OrdersRepository>(std::make_shared<LoggingOrdersRepository>(events))->failure = nullptr;
        // The directory repository is resolved through its interface, so the cast is needed to
        // reach the fake's failure field.
        dynamic_cast<DomainFakes::FakeDirectoryRepository &>(*get<DirectoryRepository>()).failure = nullptr;
        get<DirectoryService>();  // its own first load ends before the test's countries go in
        // Waits for the directory's own first load to end. Otherwise it could overwrite the two
        // countries set next.
        test::letSpawnedWorkEnd();
        // "de" comes first, so every form defaults to it, as the first form test checks.
        get<DirectoryService>()->countriesList().setItems(
            {CountryModel{.code = QStringLiteral("de")}, CountryModel{.code = QStringLiteral("nl")}});
        router = std::make_unique<apptest::RecordingRouter>(
            navigation(), QStringList{"/create_order", "/orders_desktop", "/operations", "/operations/payment"});
        // Starts on the order page, so any navigation a store causes shows up as a change of
        // location.
        navigation().go(QStringLiteral("/create_order"));
    }
    void TearDown() override {
        // The controllers are disposed before the store is destroyed, the same order the drop test
        // uses.
        if (store) store->disposeControllers();
        store.reset();
        // Lets any coroutine the store started finish before the base fixture tears the services
        // down.
        test::letSpawnedWorkEnd();
        StoreTest::TearDown();
    }

    SubscriptionsStore &makeStore() {
        // Every dependency comes from the locator. Building the store starts the price-list load
        // and the first MTProto price request.
        store = std::make_unique<SubscriptionsStore>(get<SubscriptionsService>(), get<DirectoryService>(),
                                                     get<BalanceService>(), get<ProxyService>(), get<OrdersService>(),
                                                     get<MainService>());
        return *store;
    }
    // A store whose price list and forms have loaded (and the first MTProto price answered).
    SubscriptionsStore &loadedStore() {
        SubscriptionsStore &s = makeStore();
        // EXPECT rather than ASSERT, so a timeout is reported and the store is still returned.
        EXPECT_TRUE(test::waitUntil([&] { return !s.isLoadingSub() && !s.isLoadingMtProxyAmount(); }));
        return s;
    }
    // The bodies sent for pricing. Both the MTProto price and coupon checks go to calcOrderAmount.
    QStringList mtRequests() const { return billing->bodiesOf(QStringLiteral("calcOrderAmount")); }
    static QString mtBody(const char *country, int period, int quantity) {
        // The arguments fill %1, %2 and %3 in turn, so mtBody("de", 5, 1) asks for quantity 1 in
        // de for 5 days.
        return QStringLiteral(R"({"orders":[{"quantity":%3,"type":"mtproxy","country":"%1","period":%2}]})")
            .arg(QLatin1String(country))
            .arg(period)
            .arg(quantity);
    }
    static const AppLocalizations *english() { return &AppLocalizations::english(); }
    QStringList snackTexts() const {
        QStringList texts;
        // Each entry is the type and the text, e.g. "error Invalid coupon".
        for (const ShownSnackBar &s : snackBars) texts.append(s.type + QLatin1Char(' ') + s.text);
        return texts;
    }

    QStringList events;
    std::shared_ptr<FakeBalanceRepository> billing;
    std::unique_ptr<apptest::RecordingRouter> router;
    std::unique_ptr<SubscriptionsStore> store;
};

// ---- forms

TEST_F(SubscriptionsStoreTest, EachTypeGetsItsFirstValuesAndASecondRunOverwritesNothing) {
    // The first values are the group's first period, the lowest quantity of its price rows (1 when
    // it has none) and the first country. IPv4 therefore gets 5 and 10, and MTProto gets 5 and 1.
    SubscriptionsStore &s = loadedStore();
    const SubscriptionsStore::FormNumbers periods{{kIpv4, 5}, {kVip, 30}, {kIpv6, 30}, {kMt, 5}};
    const SubscriptionsStore::FormNumbers quantities{{kIpv4, 10}, {kVip, 1}, {kIpv6, 10}, {kMt, 1}};
    EXPECT_EQ(s.periodsMap(), periods);
    EXPECT_EQ(s.quantitiesMap(), quantities);
    for (const QString &key : {kIpv4, kVip, kIpv6, kMt}) {
        EXPECT_EQ(s.countryMap().value(key), QStringLiteral("de")) << key.toStdString();
        ASSERT_NE(s.countController(key), nullptr);
        EXPECT_EQ(s.countController(key)->text(), QString::number(quantities.value(key)));
    }
    // Index 0 is the MTProto group, so the selected type is mtproxy and not the first enum value.
    EXPECT_EQ(s.indexSub(), 0);
    EXPECT_EQ(s.selectedType(), int(SubscriptionType::mtproxy));

    s.changeIndexSub(kIpv4Index);
    s.changePeriod(30);
    s.selectQuantity(42);
    s.changeCountry(QStringLiteral("nl"));
    // Running the form setup a second time keeps the values already changed on the IPv4 form.
    test::await(s.initializeOrderForm());
    EXPECT_EQ(s.periodsMap().value(kIpv4), 30);
    EXPECT_EQ(s.quantitiesMap().value(kIpv4), 42);
    EXPECT_EQ(s.countryMap().value(kIpv4), QStringLiteral("nl"));
    EXPECT_EQ(s.countController(kIpv4)->text(), QStringLiteral("42"));
    EXPECT_EQ(s.periodsMap().value(kVip), 30) << "other forms unchanged";
    EXPECT_EQ(s.countryMap().value(kVip), QStringLiteral("de"));
}

TEST_F(SubscriptionsStoreTest, ATypeWithoutAGroupOrWithoutPeriodsGetsNoForm) {
    // Only the IPv4 group, plus an IPv6 group with no periods. Only IPv4 gets a form, and without
    // an MTProto group no price is asked for.
    billing->subscriptions = QList<GroupeInfoSubModel>{priceList()[1], {0, {}, {}, SubscriptionType::ipv6}};
    SubscriptionsStore &s = loadedStore();
    EXPECT_EQ(s.periodsMap().keys(), QList<QString>{kIpv4});
    EXPECT_EQ(s.quantitiesMap().keys(), QList<QString>{kIpv4});
    EXPECT_EQ(s.countController(kIpv6), nullptr);
    EXPECT_EQ(s.countController(kMt), nullptr);
    EXPECT_TRUE(mtRequests().isEmpty()) << "no MTProto group, no MTProto price";
}

struct QuantityCase {
    const char *name;
    const char *typed;
    bool submit;
    qint64 quantity;
    const char *field;
};

TEST_F(SubscriptionsStoreTest, TheQuantityFieldIsClampedParsedAndSubmitted) {
    // While typing, only a number above the maximum is rewritten; empty text and non-numbers count
    // as 0 and keep their text. On submit the value is clamped into 10 to 300 and the field
    // rewritten, so "3" becomes 10 and "999" becomes 300.
    const QuantityCase cases[] = {
        {"AboveTheMaximumIsRewritten", "350", false, 300, "300"},
        {"WithinIsKeptAsTyped", "120", false, 120, "120"},
        {"EmptyIsZeroAndStaysEmpty", "", false, 0, ""},
        {"NotANumberIsZeroAndStaysAsTyped", "abc", false, 0, "abc"},
        {"EmptySubmittedTakesTheMinimum", "", true, 10, "10"},
        {"SubmittedBelowTheMinimumTakesTheMinimum", "3", true, 10, "10"},
        {"SubmittedAboveTheMaximumTakesTheMaximum", "999", true, 300, "300"},
    };
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    // One field serves every case; each case sets its own text first.
    TextFieldState *field = s.countController(kIpv4);
    for (const QuantityCase &c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(QString::fromUtf8(c.typed));
        if (c.submit) {
            s.validateQuantityInput(300, 10);
        } else {
            s.updateQuantityFromInput(field->text(), 300);
        }
        EXPECT_EQ(s.quantitiesMap().value(kIpv4), c.quantity);
        EXPECT_EQ(s.selectedQuantity(), c.quantity);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.field));
    }
}

TEST_F(SubscriptionsStoreTest, TheLocalPriceFollowsTheFormAndAZeroQuantityStillHasAnAmount) {
    // The local total is the quantity times the price of the row that covers both quantity and
    // period. Quantity 10 at 5 days gives 10 × 0.5 = 5.0, and 20 at 30 days gives 20 × 1.25 =
    // 25.0. Emptying the field gives quantity 0 and a total of 0.
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    EXPECT_DOUBLE_EQ(s.selectedAmount(), 5.0);  // 10 × 0.5 at 5 days
    s.changePeriod(30);
    s.selectQuantity(20);
    EXPECT_DOUBLE_EQ(s.selectedAmount(), 25.0);
    s.updateQuantityFromInput(QString(), 300);
    EXPECT_DOUBLE_EQ(s.selectedAmount(), 0.0);
    EXPECT_TRUE(s.hasSelectedAmount()) << "a non-MTProto group with price rows";
}

// The price of one proxy is one value of the store, announced when it
// changes: what a screen reads at each announcement is the form's price.
TEST_F(SubscriptionsStoreTest, ThePricePerUnitFollowsTheFormAsOneValue) {
    // Only changes are announced. Choosing the same 20 again at 30 days, still 1.25, adds nothing,
    // so six readings give five announcements.
    SubscriptionsStore &s = makeStore();
    QStringList announced;
    QObject::connect(&s, &SubscriptionsStore::selectedPricePerUnitChanged,
                     [&] { announced.append(s.selectedPricePerUnit()); });
    EXPECT_EQ(s.selectedPricePerUnit(), QString()) << "MTProto has no price rows";
    ASSERT_TRUE(test::waitUntil([&] { return !s.isLoadingSub() && !s.isLoadingMtProxyAmount(); }));
    s.changeIndexSub(kIpv4Index);
    EXPECT_EQ(s.selectedPricePerUnit(), QStringLiteral("$ 0.50")) << "10 at 5 days";
    s.changePeriod(30);
    s.selectQuantity(20);
    EXPECT_EQ(s.selectedPricePerUnit(), QStringLiteral("$ 1.25"));
    s.updateQuantityFromInput(QString(), 300);
    // Quantity 0 lies below every row's lower bound.
    EXPECT_EQ(s.selectedPricePerUnit(), QString()) << "no row holds 0";
    s.selectQuantity(20);
    s.changeIndexSub(7);
    EXPECT_EQ(s.selectedPricePerUnit(), QString()) << "no group";
    EXPECT_EQ(announced, (QStringList{QStringLiteral("$ 0.50"), QStringLiteral("$ 1.25"), QString(),
                                      QStringLiteral("$ 1.25"), QString()}));
}

TEST_F(SubscriptionsStoreTest, TheQuantityBoundsFollowTheSelectedGroup) {
    // The minimum is the lowest bound of the group's price rows, or 1 without rows. The options
    // are the steps 50, 100, 250, 500, 1000 up to the maximum, ending with the maximum itself, so
    // IPv4 with a maximum of 300 gets 50, 100, 250 and 300.
    SubscriptionsStore &s = loadedStore();
    const struct {
        int index;
        int minimum;
        QVariantList options;
    } rows[] = {
        {kMtIndex, 1, {50, 100, 250, 500, 1000, 2000}},
        {kIpv4Index, 10, {50, 100, 250, 300}},
        {2, 1, {50, 100}},
        {3, 10, {50, 100, 250, 500, 1000}},
        {7, 1, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.index);
        s.changeIndexSub(row.index);
        EXPECT_EQ(s.selectedQuantityMinimum(), row.minimum);
        EXPECT_EQ(s.selectedQuantityOptions(), row.options);
    }
}

TEST_F(SubscriptionsStoreTest, AnIndexOutsideTheListIsNoGroupAndBuysNothing) {
    SubscriptionsStore &s = loadedStore();
    const QStringList before = billing->calls;
    // Index 7 is past the four groups, so no group is selected and the type reads -1.
    s.changeIndexSub(7);
    EXPECT_EQ(s.selectedAmount(), 0.0);
    EXPECT_FALSE(s.hasSelectedAmount());
    EXPECT_FALSE(s.isMtProxySelected());
    EXPECT_EQ(s.selectedType(), -1);
    EXPECT_EQ(s.selectedCountController(), nullptr);
    test::await(s.buyProxy(english()));
    test::await(s.applyCoupon(english()));
    // Neither the purchase nor the coupon sent anything, and no message was shown.
    EXPECT_EQ(billing->calls, before);
    EXPECT_TRUE(snackBars.empty());
}

TEST_F(SubscriptionsStoreTest, OrderItemsCarryTheFormInWireOrder) {
    // The IPv4 group goes on the wire as shared_ipv4. The field order is quantity, type, country
    // and period, with the coupon last when one is given. Once the form is cleared the country is
    // sent as null.
    SubscriptionsStore &s = loadedStore();
    const GroupeInfoSubModel ipv4 = priceList()[1];
    EXPECT_EQ(QString::fromStdString(s.orderItem(ipv4).dump()),
              QStringLiteral(R"({"quantity":10,"type":"shared_ipv4","country":"de","period":5})"));
    EXPECT_EQ(QString::fromStdString(s.orderItem(ipv4, QStringLiteral("X1")).dump()),
              QStringLiteral(R"({"quantity":10,"type":"shared_ipv4","country":"de","period":5,"coupon":"X1"})"));
    s.clearDataOrder();
    EXPECT_EQ(QString::fromStdString(s.orderItem(ipv4).dump()),
              QStringLiteral(R"({"quantity":10,"type":"shared_ipv4","country":null,"period":5})"));
}

TEST_F(SubscriptionsStoreTest, ClearingDropsCountriesCouponAndFieldsButKeepsPeriodsAndQuantities) {
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    s.couponController()->setText(QStringLiteral("SAVE15"));
    // Clearing removes the countries, the coupon, the field texts and the MTProto total. Periods
    // and quantities stay for all four groups.
    s.clearDataOrder();
    EXPECT_TRUE(s.countryMap().isEmpty());
    EXPECT_EQ(s.periodsMap().size(), 4);
    EXPECT_EQ(s.quantitiesMap().size(), 4);
    EXPECT_EQ(s.couponText(), QString());
    EXPECT_EQ(s.countController(kIpv4)->text(), QString());
    EXPECT_EQ(s.mtProxyAmount(), 0.0);
}

// ---- the MTProto price

TEST_F(SubscriptionsStoreTest, TheFirstInitialisationAsksAtOnce) {
    // The first MTProto request goes out without waiting for the debounce. The scripted price
    // comes to 1.5 per proxy here: 1.5 for 1, 3.0 for 2, 6.0 for 4.
    SubscriptionsStore &s = loadedStore();
    EXPECT_EQ(mtRequests(), QStringList{mtBody("de", 5, 1)});
    EXPECT_DOUBLE_EQ(s.mtProxyAmount(), 1.5);
    EXPECT_TRUE(s.hasSelectedAmount());
    EXPECT_DOUBLE_EQ(s.selectedAmount(), 1.5);
}

TEST_F(SubscriptionsStoreTest, ThreeChangesWithinTheDebounceSendOneRequestForTheLastKey) {
    SubscriptionsStore &s = loadedStore();
    // Half speed: at a fiftieth the pauses between the changes (2 ms) are
    // within a busy machine's scheduling jitter of the debounce (6 ms).
    test::ScopedTimeScale halfSpeed{0.5};
    // Each change at once sets the loading flag and drops the shown total to 0. The debounce then
    // sends only the last quantity, 4, giving 6.0.
    s.selectQuantity(2);
    EXPECT_TRUE(s.isLoadingMtProxyAmount());
    EXPECT_EQ(s.mtProxyAmount(), 0.0);
    pass(0.1);
    s.selectQuantity(3);
    pass(0.1);
    s.selectQuantity(4);
    ASSERT_TRUE(test::waitUntil([&] { return !s.isLoadingMtProxyAmount(); }));
    EXPECT_EQ(mtRequests(), (QStringList{mtBody("de", 5, 1), mtBody("de", 5, 4)}));
    EXPECT_DOUBLE_EQ(s.mtProxyAmount(), 6.0);
}

TEST_F(SubscriptionsStoreTest, AChangeAndBackBeforeTheTimerSendsOneRequestForTheFirstKey) {
    SubscriptionsStore &s = loadedStore();
    // Once the form changes, the key already loaded no longer spares a request. Coming back to
    // "de" therefore sends a second, identical body.
    s.changeCountry(QStringLiteral("nl"));
    s.changeCountry(QStringLiteral("de"));
    ASSERT_TRUE(test::waitUntil([&] { return !s.isLoadingMtProxyAmount(); }));
    pass(0.5);
    EXPECT_EQ(mtRequests(), (QStringList{mtBody("de", 5, 1), mtBody("de", 5, 1)}));
}

TEST_F(SubscriptionsStoreTest, TheLoadedKeyAgainSendsNothing) {
    SubscriptionsStore &s = loadedStore();
    // Choosing the quantity whose price is already loaded sets no flag and sends nothing.
    s.selectQuantity(1);
    EXPECT_FALSE(s.isLoadingMtProxyAmount());
    pass(0.5);
    EXPECT_EQ(mtRequests().size(), 1);
    EXPECT_DOUBLE_EQ(s.mtProxyAmount(), 1.5);
}

TEST_F(SubscriptionsStoreTest, AnOldAnswerAfterAChangeIsDroppedAndLoadingStaysOn) {
    test::Gate gate;
    // Holds the first MTProto request, made when the store is built, at the gate.
    billing->gates.insert(QStringLiteral("calcOrderAmount"), &gate);
    SubscriptionsStore &s = makeStore();
    ASSERT_TRUE(test::waitUntil([&] { return mtRequests().size() == 1; }));
    // Half speed, so the debounce of the change cannot run out while the old
    // answer is being delivered.
    test::ScopedTimeScale halfSpeed{0.5};
    s.selectQuantity(2);  // the running request's answer is no longer the form's
    // The gate leaves the map before it opens, so the debounced request for quantity 2 is not
    // held.
    billing->gates.clear();
    gate.open();
    settle();
    // The released answer was for quantity 1 and is dropped. The flag stays on until the request
    // for 2 answers 3.0.
    EXPECT_TRUE(s.isLoadingMtProxyAmount());
    EXPECT_EQ(s.mtProxyAmount(), 0.0);
    ASSERT_TRUE(test::waitUntil([&] { return !s.isLoadingMtProxyAmount(); }));
    EXPECT_DOUBLE_EQ(s.mtProxyAmount(), 3.0);
    EXPECT_EQ(mtRequests().last(), mtBody("de", 5, 2));
}

TEST_F(SubscriptionsStoreTest, AFormWithoutACountryResetsTheTotalInsteadOfAsking) {
    SubscriptionsStore &s = loadedStore();
    // Clearing the form drops the country, so the next change zeros the total and sends no
    // request.
    s.clearDataOrder();
    s.selectQuantity(5);
    pass(0.5);
    EXPECT_EQ(mtRequests().size(), 1);
    EXPECT_EQ(s.mtProxyAmount(), 0.0);
    EXPECT_FALSE(s.isLoadingMtProxyAmount());
    EXPECT_FALSE(s.hasSelectedAmount());
}

// ---- coupon

TEST_F(SubscriptionsStoreTest, ACouponPricedAtZeroPercentIsInvalidAndChangesNothing) {
    // The scripted price for this coupon gives 0 percent, which the store reads as an invalid
    // coupon. The typed text stays and the calculated amount stays empty.
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    s.couponController()->setText(QStringLiteral("NOPE"));
    test::await(s.applyCoupon(english()));
    EXPECT_EQ(snackTexts(), QStringList{QStringLiteral("error Invalid coupon")});
    EXPECT_FALSE(s.isCouponApply());
    EXPECT_EQ(s.couponText(), QStringLiteral("NOPE"));
    EXPECT_EQ(s.calcAmount(), CalcAmountModel{});
    EXPECT_FALSE(s.isLoadingBuyProxy());
    // The coupon is sent twice, at the top level and inside each order item.
    EXPECT_EQ(billing->bodiesOf(QStringLiteral("calcOrderAmount")).last(),
              QStringLiteral(R"({"coupon":"NOPE","orders":[{"quantity":10,"type":"shared_ipv4","country":"de",)"
                             R"("period":5,"coupon":"NOPE"}]})"));
}

TEST_F(SubscriptionsStoreTest, AnAcceptedCouponIsAppliedUntilTheFormChanges) {
    // The accepted coupon takes 15 percent off the scripted 10.0, giving 8.5. The typed field is
    // emptied and the code is kept as the applied coupon.
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    s.couponController()->setText(QStringLiteral("SAVE15"));
    EXPECT_EQ(s.couponText(), QStringLiteral("SAVE15"));
    test::await(s.applyCoupon(english()));
    EXPECT_EQ(snackTexts(), QStringList{QStringLiteral("success Coupon applied")});
    EXPECT_TRUE(s.isCouponApply());
    EXPECT_EQ(s.couponText(), QString());
    EXPECT_DOUBLE_EQ(s.couponAmount(), 8.5);
    EXPECT_DOUBLE_EQ(s.couponInitialAmount(), 10.0);
    EXPECT_DOUBLE_EQ(s.couponPercent(), 15.0);
    EXPECT_EQ(s.appliedCoupon(), QStringLiteral("SAVE15"));

    // Any change of the form drops the applied coupon. The total goes back to the local 20 × 0.5 =
    // 10.0.
    s.selectQuantity(20);
    EXPECT_FALSE(s.isCouponApply());
    EXPECT_EQ(s.appliedCoupon(), std::nullopt);
    EXPECT_EQ(s.couponText(), QString());
    EXPECT_DOUBLE_EQ(s.selectedAmount(), 10.0) << "the full total again";
}

// What a change of the form does while a coupon is being priced.
struct FormChange {
    const char *name;
    std::function<void(SubscriptionsStore &)> change;
    // Lets gtest print a case by its name.
    friend void PrintTo(const FormChange &c, std::ostream *out) { *out << c.name; }
};

class SubscriptionsStoreCouponRaceTest : public SubscriptionsStoreTest,
                                         public ::testing::WithParamInterface<FormChange> {};

// The coupon's price answers for the form as it was when asked: a form
// changed meanwhile keeps its full total, and its order carries no coupon.
TEST_P(SubscriptionsStoreCouponRaceTest, APriceForTheFormBeforeAChangeIsDropped) {
    // The purchase succeeds, so the check at the end can read the order's body.
    billing->orderSucceeds = true;
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    test::Gate gate;
    billing->gates.insert(QStringLiteral("calcOrderAmount"), &gate);
    s.couponController()->setText(QStringLiteral("SAVE15"));
    spawn(s.applyCoupon(english()));
    // Two bodies are the MTProto price from the load and the coupon's own request, which the gate
    // now holds.
    ASSERT_TRUE(test::waitUntil([&] { return billing->bodiesOf(QStringLiteral("calcOrderAmount")).size() == 2; }));
    ASSERT_TRUE(s.isLoadingBuyProxy());
    GetParam().change(s);
    // Read after the change, so it is the full total of the changed form.
    const double fullTotal = s.selectedAmount();
    billing->gates.clear();
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !s.isLoadingBuyProxy(); })) << "the spinner ends";
    settle();
    EXPECT_FALSE(s.isCouponApply());
    EXPECT_EQ(s.appliedCoupon(), std::nullopt);
    EXPECT_EQ(s.couponText(), QString()) << "the change dropped the typed coupon";
    EXPECT_DOUBLE_EQ(s.selectedAmount(), fullTotal);
    EXPECT_TRUE(snackBars.empty()) << snackTexts().join(u',').toStdString();

    // Each change here ends on a non-MTProto group, and the order must then carry no coupon.
    if (!s.isMtProxySelected()) {
        test::await(s.buyProxy(english()));
        const QStringList orders = billing->bodiesOf(QStringLiteral("createOrder"));
        ASSERT_EQ(orders.size(), 1);
        EXPECT_FALSE(orders.first().contains(QStringLiteral("coupon"))) << orders.first().toStdString();
    }
}

// Changes the quantity, the group (index 2, the individual IPv4 group), the period or the country.
INSTANTIATE_TEST_SUITE_P(
    Changes, SubscriptionsStoreCouponRaceTest,
    ::testing::Values(FormChange{"Quantity", [](SubscriptionsStore &s) { s.selectQuantity(20); }},
                      FormChange{"Card", [](SubscriptionsStore &s) { s.changeIndexSub(2); }},
                      FormChange{"Period", [](SubscriptionsStore &s) { s.changePeriod(30); }},
                      FormChange{"Country", [](SubscriptionsStore &s) { s.changeCountry(QStringLiteral("nl")); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SubscriptionsStoreTest, AFailedCouponRequestRestoresTheLoadingFlagAndTheCoupon) {
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    // Every pricing request now fails.
    billing->amounts = [](const BodyMap &) { return std::nullopt; };
    s.couponController()->setText(QStringLiteral("SAVE15"));
    bool loadingSeen = false;
    // Records whether the flag was ever seen set, since it is cleared again by the time the await
    // returns.
    QObject::connect(&s, &SubscriptionsStore::isLoadingBuyProxyChanged, [&] { loadingSeen |= s.isLoadingBuyProxy(); });
    test::await(s.applyCoupon(english()));
    EXPECT_TRUE(loadingSeen);
    EXPECT_FALSE(s.isLoadingBuyProxy());
    EXPECT_FALSE(s.isCouponApply());
    EXPECT_EQ(s.appliedCoupon(), std::nullopt);
    EXPECT_EQ(s.couponText(), QStringLiteral("SAVE15")) << "the typed coupon stays to be tried again";
    EXPECT_EQ(s.calcAmount(), CalcAmountModel{});
    EXPECT_TRUE(test::waitUntil([&] { return snackBars.size() == 1; })) << "the handler's error";

    // With prices back, the same coupon succeeds. This shows no earlier request was left blocking
    // new ones.
    billing->amounts = billingtest::scriptedPrices;
    test::await(s.applyCoupon(english()));
    EXPECT_TRUE(s.isCouponApply()) << "nothing is left running";
}

// ---- totals in whole cents

TEST_F(SubscriptionsStoreTest, TheLocalTotalIsInWholeCents) {
    // A double product is not always the decimal it looks like; 0.1 × 3 is not exactly 0.3. The
    // exact equality therefore holds only if the store rounds the total to whole cents.
    const struct {
        double price;
        qint64 quantity;
        double total;
    } cases[] = {{0.1, 3, 0.3}, {0.4, 3, 1.2}, {1.15, 7, 8.05}, {1.1, 3, 3.3}, {0.5, 10, 5.0}};
    QList<GroupeInfoSubModel> groups;
    // One group per case, each with a single row from 1 to 100 at 30 days, so index i selects case
    // i.
    for (const auto &c : cases) groups.append({100, {30}, {row(1, 100, 30, c.price)}, SubscriptionType::ipv4});
    billing->subscriptions = groups;
    SubscriptionsStore &s = loadedStore();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].price);
        s.changeIndexSub(i);
        s.selectQuantity(int(cases[i].quantity));
        EXPECT_EQ(s.selectedAmount(), cases[i].total) << "exactly the amount its text shows";
    }
}

// ---- purchase

TEST_F(SubscriptionsStoreTest, WithoutACountryBuyingAsksForOneAndSendsNothing) {
    SubscriptionsStore &s = loadedStore();
    // Clearing the form drops the country, so the purchase stops with "Select country" and nothing
    // is sent.
    s.changeIndexSub(kIpv4Index);
    s.clearDataOrder();
    test::await(s.buyProxy(english()));
    EXPECT_EQ(snackTexts(), QStringList{QStringLiteral("error Select country")});
    EXPECT_TRUE(billing->bodiesOf(QStringLiteral("createOrder")).isEmpty());
    EXPECT_FALSE(s.isLoadingBuyProxy());
}

TEST_F(SubscriptionsStoreTest, ASuccessfulPurchaseCarriesTheCouponRefreshesAndShowsTheOrders) {
    // The coupon is applied first. Snack bars and events are then emptied so only the purchase's
    // effects are checked.
    billing->orderSucceeds = true;
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    s.couponController()->setText(QStringLiteral("SAVE15"));
    test::await(s.applyCoupon(english()));
    snackBars.clear();
    events.clear();

    test::await(s.buyProxy(english()));
    EXPECT_EQ(billing->bodiesOf(QStringLiteral("createOrder")),
              QStringList{QStringLiteral(
                  R"({"quantity":10,"type":"shared_ipv4","country":"de","period":5,"coupon":"SAVE15"})")});
    // The order is sent first. The proxy list, the MTProto list, the balance and the orders list
    // are then loaded again, in that order.
    EXPECT_EQ(events.mid(0, 5),
              (QStringList{"createOrder", "fetchProxy", "fetchMtProxies", "fetchBalance", "fetchOrders"}));
    EXPECT_FALSE(s.isCouponApply());
    EXPECT_EQ(s.countryMap().value(kIpv4), QStringLiteral("de")) << "the choices stay";
    EXPECT_EQ(s.quantitiesMap().value(kIpv4), 10);
    // A purchase selects main index 2 and moves to the orders page. Its message shows only on a
    // later pass of the event loop.
    EXPECT_EQ(get<MainService>()->selectedIndex(), 2);
    EXPECT_EQ(router->location(), QStringLiteral("/orders_desktop"));
    EXPECT_TRUE(snackBars.empty()) << "the message waits for the next frame";
    ASSERT_TRUE(test::waitUntil([&] { return !snackBars.empty(); }));
    EXPECT_EQ(snackTexts(), QStringList{QStringLiteral("success Proxy purchased!")});
    EXPECT_FALSE(s.isLoadingBuyProxy());
}

// The purchase's charge is in the history of operations the next time it
// shows, as the new balance is.
TEST_F(SubscriptionsStoreTest, APurchaseLoadsTheBalanceAndThenTheHistoryOfOperationsAgain) {
    // New balance and history are set only after loading, so only the purchase's refresh can show
    // them.
    billing->orderSucceeds = true;
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    billing->balance = 8.0;
    billing->operations = QList<OperationModel>{{5201, QStringLiteral("-4.50"), QStringLiteral("Balance"), {}}};
    events.clear();

    test::await(s.buyProxy(english()));
    ASSERT_TRUE(test::waitUntil([&] { return get<BalanceService>()->operations().size() == 1; }));
    EXPECT_EQ(get<BalanceService>()->operations().items().at(0).id, 5201);
    EXPECT_EQ(get<BalanceStore>()->balance(), 8.0);
    // The balance is asked for before the history of operations.
    EXPECT_LT(events.indexOf(QStringLiteral("fetchBalance")), events.indexOf(QStringLiteral("fetchOperations")));
}

TEST_F(SubscriptionsStoreTest, ThePurchaseMessageReplacesTheCouponsAtOnce) {
    // Snack bars last long enough that only a replacement can show the next one.
    const test::ScopedTimeScale slow(100);
    billing->orderSucceeds = true;
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    s.couponController()->setText(QStringLiteral("SAVE15"));
    test::await(s.applyCoupon(english()));
    ASSERT_EQ(navigation().snackBars()->text(), QStringLiteral("Coupon applied"));

    test::await(s.buyProxy(english()));
    ASSERT_TRUE(test::waitUntil([&] { return navigation().snackBars()->text() == QStringLiteral("Proxy purchased!"); }))
        << navigation().snackBars()->text().toStdString();
    // Nothing is queued: the purchase message took the coupon's place.
    EXPECT_EQ(navigation().snackBars()->waiting(), 0);
    EXPECT_EQ(snackTexts(), (QStringList{"success Coupon applied", "success Proxy purchased!"}));
}

TEST_F(SubscriptionsStoreTest, AnOrderWithoutAnAppliedCouponCarriesNone) {
    billing->orderSucceeds = true;
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    // Typed text is sent only after it has been applied as a coupon.
    s.couponController()->setText(QStringLiteral("TYPED"));  // typed, never applied
    test::await(s.buyProxy(english()));
    EXPECT_EQ(billing->bodiesOf(QStringLiteral("createOrder")),
              QStringList{QStringLiteral(R"({"quantity":10,"type":"shared_ipv4","country":"de","period":5})")});
}

// orderSucceeds keeps its default of false here, so the order fails.
TEST_F(SubscriptionsStoreTest, AFailedOrderKeepsTheFormAndTheCoupon) {
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    s.couponController()->setText(QStringLiteral("SAVE15"));
    test::await(s.applyCoupon(english()));
    test::await(s.buyProxy(english()));
    EXPECT_EQ(billing->bodiesOf(QStringLiteral("createOrder")).size(), 1);
    EXPECT_TRUE(s.isCouponApply());
    EXPECT_EQ(s.appliedCoupon(), QStringLiteral("SAVE15"));
    EXPECT_FALSE(s.isLoadingBuyProxy());
    EXPECT_EQ(router->location(), QStringLiteral("/create_order"));
    // Two messages are expected: the coupon's success, then the handler's error for the order.
    EXPECT_TRUE(test::waitUntil([&] { return snackBars.size() == 2; })) << "applied, then the handler's error";
}

TEST_F(SubscriptionsStoreTest, WhileAnOrderOrACouponRunsNeitherStartsAgain) {
    billing->orderSucceeds = true;
    SubscriptionsStore &s = loadedStore();
    s.changeIndexSub(kIpv4Index);
    test::Gate gate;
    // The first purchase is held at the gate, keeping the shared busy flag set.
    billing->gates.insert(QStringLiteral("createOrder"), &gate);
    spawn(s.buyProxy(english()));
    ASSERT_TRUE(s.isLoadingBuyProxy());
    // With the flag set, both a second purchase and a coupon return without sending.
    test::await(s.buyProxy(english()));
    s.couponController()->setText(QStringLiteral("SAVE15"));
    test::await(s.applyCoupon(english()));
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return router->location() == QStringLiteral("/orders_desktop"); }));
    EXPECT_EQ(billing->bodiesOf(QStringLiteral("createOrder")).size(), 1);
    // The single pricing body is the MTProto price from the load; the coupon tried above was never
    // sent.
    EXPECT_EQ(billing->bodiesOf(QStringLiteral("calcOrderAmount")).size(), 1) << "only the first MTProto price";

    test::Gate couponGate;
    // The coupon is held this time; a purchase and a second coupon must send nothing meanwhile.
    billing->gates.insert(QStringLiteral("calcOrderAmount"), &couponGate);
    s.couponController()->setText(QStringLiteral("SAVE15"));
    spawn(s.applyCoupon(english()));
    test::await(s.buyProxy(english()));
    test::await(s.applyCoupon(english()));
    couponGate.open();
    ASSERT_TRUE(test::waitUntil([&] { return s.isCouponApply(); }));
    EXPECT_EQ(billing->bodiesOf(QStringLiteral("calcOrderAmount")).size(), 2);
    EXPECT_EQ(billing->bodiesOf(QStringLiteral("createOrder")).size(), 1);
}

TEST_F(SubscriptionsStoreTest, OpenPaymentShowsTheBalanceThenThePaymentPage) {
    SubscriptionsStore &s = loadedStore();
    // Selects main index 5 and the operations page at once. The payment page follows only on a
    // later pass.
    s.openPayment();
    EXPECT_EQ(get<MainService>()->selectedIndex(), 5);
    EXPECT_EQ(router->location(), QStringLiteral("/operations"));
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/operations/payment"));
}

// ---- service

TEST_F(SubscriptionsStoreTest, AFailedPriceListKeepsTheGroupsWithoutAReset) {
    // The first load fills the groups. The failure that follows must keep them and must not reset
    // the list model.
    auto service = get<SubscriptionsService>();
    test::await(service->fetchSubscriptions());
    ASSERT_EQ(service->subscriptions(), priceList());
    int resets = 0;
    QObject::connect(service->subscriptionsListModel(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    // Emptying the optional makes the fake's price-list call fail.
    billing->subscriptions.reset();
    test::await(service->fetchSubscriptions());
    EXPECT_EQ(service->subscriptions(), priceList());
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(snackBars.empty()) << "the price list fails silently";
    // A later successful load resets the model once and shows its single group.
    billing->subscriptions = QList<GroupeInfoSubModel>{priceList()[1]};
    test::await(service->fetchSubscriptions());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(service->subscriptionsListModel()->rowCount(), 1);
}

TEST_F(SubscriptionsStoreTest, AFailedOrderYieldsFalse) {
    // orderSucceeds is false by default, so the first order fails and the second succeeds.
    EXPECT_FALSE(test::await(get<SubscriptionsService>()->createOrder(BodyMap::object())));
    billing->orderSucceeds = true;
    EXPECT_TRUE(test::await(get<SubscriptionsService>()->createOrder(BodyMap::object())));
}

// ---- lifetime

enum class Pending { mtProxyPrice, coupon, order };

// Drops the store while its request waits, then lets the answer come.
class SubscriptionsStoreDropTest : public SubscriptionsStoreTest, public ::testing::WithParamInterface<Pending> {};

TEST_P(SubscriptionsStoreDropTest, AStoreDroppedMidRequestIsLeftAlone) {
    const Pending pending = GetParam();
    billing->orderSucceeds = true;
    SubscriptionsStore &s = loadedStore();
    // The MTProto price needs the MTProto group; the coupon and the order use IPv4.
    s.changeIndexSub(pending == Pending::mtProxyPrice ? kMtIndex : kIpv4Index);
    test::Gate gate;
    // The order case holds the purchase; the other two hold their pricing request.
    billing->gates.insert(pending == Pending::order ? QStringLiteral("createOrder") : QStringLiteral("calcOrderAmount"),
                          &gate);
    const qsizetype before = billing->calls.size();
    if (pending == Pending::mtProxyPrice) {
        // A quantity change starts a debounced price request. The test waits until the request is
        // recorded.
        s.selectQuantity(9);
    } else if (pending == Pending::coupon) {
        s.couponController()->setText(QStringLiteral("SAVE15"));
        spawn(s.applyCoupon(english()));
    } else {
        spawn(s.buyProxy(english()));
    }
    ASSERT_TRUE(test::waitUntil([&] { return billing->calls.size() > before; }));
    QPointer<SubscriptionsStore> watched = &s;
    // The controllers are disposed before the store is destroyed. The QPointer then confirms the
    // store is gone before the answer arrives.
    s.disposeControllers();
    store.reset();
    EXPECT_FALSE(watched);
    billing->gates.clear();
    gate.open();
    // Releases the held answer and waits for the spawned work to end.
    ASSERT_TRUE(test::letSpawnedWorkEnd());
    settle();
    // The answer arrived after the store was gone, and it changed neither the route nor the snack
    // bars.
    EXPECT_EQ(router->location(), QStringLiteral("/create_order")) << "a dropped store navigates nowhere";
    EXPECT_TRUE(snackBars.empty());
}

// One run for each kind of held request.
INSTANTIATE_TEST_SUITE_P(Requests, SubscriptionsStoreDropTest,
                         ::testing::Values(Pending::mtProxyPrice, Pending::coupon, Pending::order));

}  // namespace
}  // namespace storetest
