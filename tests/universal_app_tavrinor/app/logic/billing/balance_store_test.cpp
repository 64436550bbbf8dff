/*
 * Tests the balance store and balance service as the billing hook builds them. The hook runs over
 * a scripted balance repository that records every call and can hold one behind a gate. A
 * recording URL opener takes the place of the browser. Each test sets the repository's answers,
 * drives the store or service, and checks the recorded calls, the store's flags, the opened links
 * and the snack bars shown. Gates let a test act while a request is still waiting: a second tap,
 * an app resume, a reload or a sign-out.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <deque>
#include <stdexcept>

#include "scripted_balance_repository.h"
#include "shared/spawn.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/billing/balance_service.h"
#include "universal_app_tavrinor/app/logic/billing/balance_store.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/platform/external_url_opener.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/support/recording_url_opener.h"

namespace storetest {
namespace {

using namespace billingtest;

// The billing feature as a run registers it, over the scripted endpoints and
// a recording browser.
class BalanceTest : public StoreTest {
protected:
    // The request handler is reset and the opener registered before the hook initializes. The
    // balance and extend repositories are replaced only after that, and `backend` keeps the
    // scripted one so tests can script and inspect it.
    void SetUp() override {
        StoreTest::SetUp();
        NetworkRequestHandler::resetForTesting();
        serviceLocator().registerSingleton<ExternalUrlOpener>(opener);
        test::await(hook()->initialize());
        backend = replace<BalanceRepository>(std::make_shared<ScriptedBalanceRepository>());
        replace<ExtendRepository>(std::make_shared<FailingExtendRepository>());
    }

    // These look the object up in the locator on every call instead of caching it, so after a
    // sign-out `store()` returns whatever store the locator now holds.
    std::shared_ptr<BillingHook> hook() { return get<BillingHook>(); }
    std::shared_ptr<BalanceService> service() { return get<BalanceService>(); }
    std::shared_ptr<BalanceStore> store() { return get<BalanceStore>(); }
    // The recorded text of one operations fetch. The limit is always 100 and the offset is the
    // number of rows already held, so the second page is request(100).
    static QString request(qint64 offset) {
        return QStringLiteral("fetchOperations {\"limit\":100,\"offset\":%1}").arg(offset);
    }
    // A payment of 10 by method 7 whose page opens.
    void payOnce() {
        // Types 10, picks method 7 and awaits the payment, which leaves the store marked as having
        // opened an external page. A later resume or refresh only loads when that mark is set. The
        // ASSERT ends only this helper, not the calling test.
        store()->amountController()->setText(QStringLiteral("10"));
        store()->changePaymentMethod(method(7, "Card", "Карта"));
        test::await(store()->payment(&AppLocalizations::english()));
        ASSERT_TRUE(store()->isExternalPaymentStarted());
    }
    void signOut() {
        // resetServices disposes the old services. The three passes of deferred deletes destroy
        // what they scheduled with deleteLater, including objects scheduled by those deletions.
        test::await(hook()->resetServices());
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool snackBarShown(const ShownSnackBar &expected) {
        // Polls until the most recent snack bar equals `expected`, giving waitUntil a limit of
        // 2000. Earlier snack bars are not compared.
        return test::waitUntil([&] { return !snackBars.empty() && snackBars.back() == expected; }, 2000);
    }

    // Built with the fixture so that it already exists when SetUp registers it.
    std::shared_ptr<apptest::RecordingUrlOpener> opener = std::make_shared<apptest::RecordingUrlOpener>();
    std::shared_ptr<ScriptedBalanceRepository> backend;
};

// ---- the balance

TEST_F(BalanceTest, TheStoreMirrorsTheBalanceWithThePartnerBalanceAndTheServiceLists) {
    const auto s = store();
    EXPECT_EQ(s->balance(), 0.0);
    EXPECT_EQ(s->partnerBalance(), 0.0);
    backend->systems = {PaymentModel{.name = QStringLiteral("Cards")}};
    backend->pages = {page(operations(1, 3))};
    // init() asks for the balance, then the payment methods, then the first operations page, in
    // that order.
    test::await(service()->init());
    EXPECT_EQ(backend->calls, (QStringList{"fetchBalance", "fetchPaymentMethods", request(0)}));
    // The scripted repository's default balance is {12.5, 3.25}, so both fields come straight from
    // it.
    EXPECT_EQ(s->balance(), 12.5);
    EXPECT_EQ(s->partnerBalance(), 3.25);
    EXPECT_EQ(s->currentBalance(), (BalanceModel{12.5, 3.25}));
    // The store hands out the service's own model objects, so the pointers compare equal.
    EXPECT_EQ(s->operationsModel(), service()->operationsModel()) << "the service's list itself";
    EXPECT_EQ(s->paymentMethodsListModel(), service()->paymentMethodsModel());
    EXPECT_EQ(s->operationsModel()->rowCount(), 3);
    EXPECT_EQ(s->paymentMethodsListModel()->rowCount(), 1);
    // Three rows is fewer than the page size, so page() marks the page as not full and no further
    // page is offered.
    EXPECT_FALSE(s->isMoreOperations());
}

// ---- the payment body

TEST_F(BalanceTest, TheAmountIsSentInCentsWithTheMethodAndTheFixedCouponInThisOrder) {
    // Typed text against the expected cents. Both comma and dot are decimal marks, surrounding
    // spaces are ignored and leading zeros count for nothing: "1,5" is 1.5, which is 150; "007" is
    // 7, which is 700.
    const struct {
        const char *typed;
        double cents;
    } cases[] = {{"1,5", 150}, {" 12.34 ", 1234}, {"5,50", 550}, {"0.01", 1}, {"007", 700}};
    store()->changePaymentMethod(method(7, "Card", "Карта"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        store()->amountController()->setText(QString::fromUtf8(c.typed));
        test::await(store()->payment(&AppLocalizations::english()));
        ASSERT_FALSE(backend->bodies.isEmpty());
        // takeLast removes the body, so each case checks only the body its own payment sent.
        const BodyMap body = backend->bodies.takeLast();
        std::vector<std::string> keys;
        // Collecting the keys in iteration order checks the order in which the body's fields were
        // written, not just that they are present.
        for (const auto &[key, value] : body.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"amount", "payment_method", "coupon"}));
        // The amount arrives as a double, so it is compared with a tolerance of 1e-6.
        EXPECT_NEAR(body["amount"].get<double>(), c.cents, 1e-6);
        EXPECT_EQ(body["payment_method"], 7);
        // The coupon field carries the same fixed text on every payment, whatever was typed.
        EXPECT_EQ(body["coupon"], "string");
    }
}

// An amount that comes to nothing is no amount: neither a tile nor "Pay"
// sends it, both ask for one.
TEST_F(BalanceTest, AnAmountOfNothingIsNoAmount) {
    backend->systems = {PaymentModel{.name = QStringLiteral("Cards"), .methods = {method(1, "Card", "Карта")}}};
    test::await(service()->fetchPaymentMethods());
    // Every one of these reads as zero or as no number: the empty text, zeros written in several
    // ways, a lone separator, and letters.
    for (const char *typed : {"", "0", "0.00", "00,0", ".", ",", "abc"}) {
        SCOPED_TRACE(typed);
        snackBars.clear();
        store()->amountController()->setText(QString::fromUtf8(typed));
        // The tile path takes the system's index in the fetched list and a route. Without an
        // amount it must stop before choosing a system.
        store()->openPaymentSystemAt(0, QStringLiteral("/operations/payment"));
        EXPECT_TRUE(snackBarShown({QStringLiteral("Enter the top-up amount"), QStringLiteral("error"), 3}));
        EXPECT_EQ(store()->paymentSystem(), PaymentModel{});
        // The shown snack bar is closed so the next case's bar can appear and be matched.
        navigation().snackBars()->close();

        snackBars.clear();
        store()->changePaymentMethod(method(7, "Card", "Карта"));
        test::await(store()->payment(&AppLocalizations::english()));
        EXPECT_TRUE(snackBarShown({QStringLiteral("Enter the top-up amount"), QStringLiteral("error"), 3}));
        // Checked across all cases: no case ever reaches the pay endpoint.
        EXPECT_TRUE(backend->bodies.isEmpty()) << "nothing sent";
        EXPECT_FALSE(store()->isLoadingPayment());
        navigation().snackBars()->close();
    }
}

// ---- opening the payment page

struct OpenCase {
    // Also used as the suffix of the generated test name.
    const char *name;
    // The text the pay endpoint answers with.
    const char *url;
    // What the recording opener reports for an open attempt.
    bool answer;
    // When true, the opener throws instead of answering.
    bool throws;
    int opened;  // times the browser was asked
    // Whether the store should still count an external payment as started once the payment ends.
    bool marked;
};

// Runs the same body once for each entry of openCases.
class BalanceOpenTest : public BalanceTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(BalanceOpenTest, OnlyAWebPageReachesTheBrowserAndAFailureClearsTheMark) {
    // No payment method is chosen here. Only the answered link and the opener's reply vary between
    // cases.
    const OpenCase &c = GetParam();
    backend->payAnswer = QString::fromUtf8(c.url);
    opener->answer = c.answer;
    opener->throws = c.throws;
    store()->amountController()->setText(QStringLiteral("10"));
    test::await(store()->payment(&AppLocalizations::english()));
    EXPECT_EQ(opener->opened.size(), c.opened);
    EXPECT_EQ(store()->isExternalPaymentStarted(), c.marked);
    EXPECT_FALSE(store()->isLoadingPayment());
    // On success no snack bar may appear even after pending work settles. Each failure (refused,
    // thrown, or a link that is not https) shows the same localized message.
    if (c.marked) {
        settle();
        EXPECT_TRUE(snackBars.empty());
    } else {
        EXPECT_TRUE(snackBarShown({QStringLiteral("Failed to open link"), QStringLiteral("error"), 3}));
    }
}

// Only the https links reach the opener, so `opened` is 1 for them and 0 for the others. The
// payment stays marked only when the opener accepts without throwing.
const OpenCase openCases[] = {
    {"Https", "https://pay.example.test/checkout?token=t0k3n", true, false, 1, true},
    {"HttpsRefused", "https://pay.example.test/checkout", false, false, 1, false},
    {"HttpsThrows", "https://pay.example.test/checkout", true, true, 1, false},
    {"Mailto", "mailto:x", true, false, 0, false},
    {"Telegram", "tg://x", true, false, 0, false},
    {"File", "file:///etc/passwd", true, false, 0, false},
    {"Javascript", "javascript:1", true, false, 0, false},
    {"Relative", "pay/page", true, false, 0, false},
};

// Names each instance after its case, e.g. Pages/BalanceOpenTest.Mailto/Mailto.
INSTANTIATE_TEST_SUITE_P(Pages, BalanceOpenTest, ::testing::ValuesIn(openCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BalanceTest, TheFailureIsWordedInTheLanguageGiven) {
    // A mailto link is rejected before the opener, so the failure message is the only visible
    // outcome. Its wording comes from the localization passed to payment().
    backend->payAnswer = QStringLiteral("mailto:x");
    store()->amountController()->setText(QStringLiteral("10"));
    test::await(store()->payment(&AppLocalizations::russian()));
    EXPECT_TRUE(snackBarShown({QStringLiteral("Не удалось открыть ссылку"), QStringLiteral("error"), 3}));
}

TEST_F(BalanceTest, AFailedRequestOpensNothingAndLeavesTheButtonActive) {
    // The endpoint answers with the repository's failure result instead of a link.
    backend->payAnswer = backend->failure;
    store()->amountController()->setText(QStringLiteral("10"));
    test::await(store()->payment(&AppLocalizations::english()));
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_FALSE(store()->isExternalPaymentStarted());
    EXPECT_FALSE(store()->isLoadingPayment());
}

TEST_F(BalanceTest, ThePaymentShowsItsLoadingFlagWhileTheRequestRuns) {
    // The gate holds the pay call, so the store's flag can be read while the request is still out.
    test::Gate gate;
    backend->gates["pay"] = &gate;
    store()->amountController()->setText(QStringLiteral("10"));
    // spawn starts the payment without awaiting it. The test then waits until the call has been
    // recorded.
    spawn(store()->payment(&AppLocalizations::english()));
    ASSERT_TRUE(test::waitUntil([&] { return backend->calls.contains("pay"); }));
    EXPECT_TRUE(store()->isLoadingPayment());
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !store()->isLoadingPayment(); }));
    // After the gate opens, the page answered by default is opened once.
    EXPECT_EQ(opener->opened, QStringList{kPage});
}

TEST_F(BalanceTest, ASecondTapWhileThePaymentIsAskedSendsNothing) {
    test::Gate gate;
    backend->gates["pay"] = &gate;
    store()->amountController()->setText(QStringLiteral("10"));
    store()->changePaymentMethod(method(7, "Card", "Карта"));
    // startPayment is not awaited. The first tap's pay call stays held by the gate while the
    // second tap arrives.
    store()->startPayment();
    ASSERT_TRUE(test::waitUntil([&] { return backend->calls.contains("pay"); }));
    store()->startPayment();
    settle();
    // The gate is removed from the map before it opens, so any later pay call would not wait on
    // it.
    backend->gates.clear();
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !store()->isLoadingPayment(); }));
    settle();
    EXPECT_EQ(backend->calls.count("pay"), 1);
    EXPECT_EQ(opener->opened, QStringList{kPage}) << "one payment page";

    // Once the first payment has finished, a new tap asks and opens again.
    store()->startPayment();
    ASSERT_TRUE(test::waitUntil([&] { return opener->opened.size() == 2; })) << "a tap after it asks again";
}

// ---- the refresh after a payment

TEST_F(BalanceTest, TwoResumesAfterOnePageRefreshOnceAndTheListIsEmptiedFirst) {
    // A full page of 100 (ids 1 to 100), then a short page of 2 starting at id 500. The refresh
    // must end on the short page.
    backend->pages = {page(operations(1, 100)), page(operations(500, 2))};
    test::await(service()->fetchOperations(true));
    payOnce();
    // Only the calls made by the refresh are compared below.
    backend->calls.clear();

    test::Gate gate;
    backend->gates["fetchOperations"] = &gate;
    spawn(hook()->onAppResumed());
    // Two calls means fetchBalance has answered and the operations fetch is waiting at the gate.
    ASSERT_TRUE(test::waitUntil([&] { return backend->calls.size() == 2; }));
    EXPECT_EQ(service()->operations().size(), 0) << "emptied before the request";
    EXPECT_TRUE(store()->isRefreshing());
    test::await(hook()->onAppResumed());  // while it runs
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !store()->isRefreshing(); }));
    // The first refresh has cleared the mark, so this resume finds no opened page and asks for
    // nothing.
    test::await(hook()->onAppResumed());  // after it

    // One balance fetch and one reload from offset 0, although there were three resumes.
    EXPECT_EQ(backend->calls, (QStringList{"fetchBalance", request(0)}));
    EXPECT_EQ(service()->operations().size(), 2);
    EXPECT_EQ(service()->operations().items().first().id, 500);
    EXPECT_FALSE(store()->isExternalPaymentStarted());
}

TEST_F(BalanceTest, WithoutAnOpenedPageAResumeLoadsNothing) {
    // A javascript link is never opened, so the store is not marked.
    backend->payAnswer = QStringLiteral("javascript:1");
    store()->amountController()->setText(QStringLiteral("10"));
    test::await(store()->payment(&AppLocalizations::english()));
    backend->calls.clear();
    test::await(hook()->onAppResumed());
    EXPECT_TRUE(backend->calls.isEmpty());
}

TEST_F(BalanceTest, AThrowingStepClearsTheRefreshFlagAndPassesTheErrorOn) {
    payOnce();
    // fetchBalance now throws a std::runtime_error after its gate step. The refresh must let it
    // through and still clear its flag.
    backend->throwOnBalance = true;
    EXPECT_THROW(test::await(store()->refreshAfterExternalPayment()), std::runtime_error);
    EXPECT_FALSE(store()->isRefreshing());
    backend->throwOnBalance = false;
    // Marks the store again, since the failed refresh cleared the mark.
    payOnce();
    backend->calls.clear();
    test::await(store()->refreshAfterExternalPayment());
    EXPECT_EQ(backend->calls, (QStringList{"fetchBalance", request(0)})) << "a later page refreshes again";
}

// ---- paging

TEST_F(BalanceTest, AFullPageLeavesMoreAndTheNextIsAskedAtTheRowsHeld) {
    // 100 rows is a full page, so more may follow. The second page's 99 rows is not full, so
    // nothing more is offered.
    backend->pages = {page(operations(1, 100)), page(operations(101, 99))};
    test::await(service()->fetchOperations(true));
    EXPECT_TRUE(store()->isMoreOperations());
    test::await(store()->loadOperations());
    EXPECT_FALSE(store()->isMoreOperations());
    EXPECT_EQ(service()->operations().size(), 199);
    // With nothing more to load this returns without a request, as the two recorded calls show.
    test::await(store()->loadOperations());  // at the end
    EXPECT_EQ(backend->calls, (QStringList{request(0), request(100)}));
}

TEST_F(BalanceTest, ANextPageIsNotAskedWhileOneLoads) {
    backend->pages = {page(operations(1, 100)), page(operations(101, 100))};
    test::await(service()->fetchOperations(true));
    test::Gate gate;
    backend->gates["fetchOperations"] = &gate;
    // The spawned load reaches the gate and is still loading when this line runs. The awaited call
    // that follows must return without a second request.
    spawn(store()->loadOperations());
    EXPECT_TRUE(store()->isLoadingPaginationOperations());
    test::await(store()->loadOperations());
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !store()->isLoadingPaginationOperations(); }));
    EXPECT_EQ(backend->calls, (QStringList{request(0), request(100)}));
    // 100 from the first page plus 100 from the one allowed next page.
    EXPECT_EQ(service()->operations().size(), 200);
}

TEST_F(BalanceTest, AFailedReloadLeavesTheListEmptyAndAFailedPageKeepsTheRows) {
    // The first page succeeds. The next-page request and then the reload both get the failure
    // result.
    backend->pages = {page(operations(1, 100)), backend->failure, backend->failure};
    test::await(service()->fetchOperations(true));
    test::await(store()->loadOperations());
    EXPECT_EQ(service()->operations().size(), 100) << "a failed next page keeps the rows";
    EXPECT_FALSE(store()->isLoadingPaginationOperations());
    EXPECT_TRUE(store()->isMoreOperations());
    // A reload empties the list before it asks, so its failure leaves zero rows.
    test::await(service()->fetchOperations(true));
    EXPECT_EQ(service()->operations().size(), 0);
    EXPECT_TRUE(test::waitUntil([&] { return !snackBars.empty(); }, 2000)) << "the handler told the user";
}

TEST_F(BalanceTest, APageAskedBeforeAReloadLandsNowhere) {
    // Three queued answers. The last, ids 900 to 902, is the one the reload must end with.
    backend->pages = {page(operations(1, 100)), page(operations(101, 100)), page(operations(900, 3))};
    test::await(service()->fetchOperations(true));
    test::Gate gate;
    backend->gates["fetchOperations"] = &gate;
    spawn(store()->loadOperations());
    // Both the next-page load and the reload now wait on the same gate. Each takes the next queued
    // answer when it resumes.
    spawn(service()->fetchOperations(true));
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return backend->pages.empty() && !store()->isLoadingPaginationOperations(); }));
    settle();
    QList<qint64> ids;
    for (const OperationModel &o : service()->operations().items()) ids.append(o.id);
    // Only the reload's rows remain: the page that began before the reload was not appended to the
    // new list.
    EXPECT_EQ(ids, (QList<qint64>{900, 901, 902}));
}

// ---- the methods search and the form

TEST_F(BalanceTest, TheSearchIgnoresLetterCaseInBothLanguages) {
    // Three methods with English and Russian names. Method 2's Russian name is the word the
    // Cyrillic case looks for.
    const PaymentModel cards{
        .name = QStringLiteral("Cards"),
        .methods = {method(1, "VISA Card", "Виза"), method(2, "Bank", "Карта"), method(3, "Crypto", "Крипта")}};
    store()->changePaymentSystem(cards);
    EXPECT_EQ(store()->shownPaymentMethods().items(), cards.methods) << "no search: every method";
    const struct {
        const char *text;
        QList<qint64> found;
    } cases[] = {{"visa", {1}}, {"Visa", {1}}, {"VISA", {1}}, {"карта", {2}},
                 {"КРИ", {3}},  {"a", {1, 2}}, {"zzz", {}},   {"", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // The test stores the search text and runs the search as two separate calls.
        store()->setFindPaymentSystemText(text);
        store()->searchPaymentSystem(text);
        QList<qint64> found;
        for (const PaymentMethodModel &m : store()->findPaymentSystemList()) found.append(m.id);
        EXPECT_EQ(found, c.found);
        // With an empty search all three methods are shown. Otherwise the shown list is the found
        // list.
        EXPECT_EQ(store()->shownPaymentMethods().size(), text.isEmpty() ? 3 : c.found.size());
    }
}

TEST_F(BalanceTest, AChosenMethodStaysWhileTheSearchMatchesNothingAndThePopsReset) {
    const PaymentModel cards{.name = QStringLiteral("Cards"), .methods = {method(1, "VISA Card", "Виза")}};
    store()->changePaymentSystem(cards);
    store()->amountController()->setText(QStringLiteral("25"));
    // Index 0 of this one-method system picks id 1.
    store()->changePaymentMethodAt(0);
    EXPECT_EQ(store()->paymentMethodId(), 1);
    store()->searchController()->setText(QStringLiteral("zzz"));
    store()->setFindPaymentSystemText(QStringLiteral("zzz"));
    store()->searchPaymentSystem(QStringLiteral("zzz"));
    EXPECT_EQ(store()->shownPaymentMethods().size(), 0);
    // A search that hides the chosen method does not unselect it.
    EXPECT_EQ(store()->paymentMethodId(), 1);

    // Leaving the methods page clears the chosen method and both search texts. The amount and the
    // chosen system are kept.
    store()->methodsPagePopped();
    EXPECT_EQ(store()->paymentMethodId(), 0);
    EXPECT_EQ(store()->searchController()->text(), QString());
    EXPECT_EQ(store()->fintpaymentSystemController(), QString());
    EXPECT_EQ(store()->shownPaymentMethods().size(), 1);
    EXPECT_EQ(store()->amountController()->text(), QStringLiteral("25")) << "the amount survives the methods page";
    EXPECT_EQ(store()->paymentSystem(), cards) << "the system stays";
    // Only leaving the top-up page clears the amount.
    store()->topUpPagePopped();
    EXPECT_EQ(store()->amountController()->text(), QString());
}

TEST_F(BalanceTest, WithoutAnAmountATileOnlyAsksForOne) {
    backend->systems = {PaymentModel{.name = QStringLiteral("Cards"), .methods = {method(1, "Card", "Карта")}}};
    test::await(service()->fetchPaymentMethods());
    // A fresh store has no amount, so tapping the tile only shows the message and leaves the
    // system unset.
    store()->openPaymentSystemAt(0, QStringLiteral("/operations/payment"));
    EXPECT_TRUE(snackBarShown({QStringLiteral("Enter the top-up amount"), QStringLiteral("error"), 3}));
    EXPECT_EQ(store()->paymentSystem(), PaymentModel{});
}

// ---- sign-out

TEST_F(BalanceTest, ASignOutDuringThePaymentEndsCleanAndTheNextStoreIsBlank) {
    // Loads the balance so that the old store holds 12.5. The new store reading 0 then shows it
    // did not carry over.
    test::await(service()->fetchBalance());
    test::Gate gate;
    backend->gates["pay"] = &gate;
    store()->amountController()->setText(QStringLiteral("10"));
    store()->changePaymentMethod(method(7, "Card", "Карта"));
    // The QPointer becomes null when the old store is destroyed, so the test can see its end
    // without keeping it alive.
    QPointer<BalanceStore> before = store().get();
    spawn(before->payment(&AppLocalizations::english()));
    ASSERT_TRUE(test::waitUntil([&] { return backend->calls.contains("pay"); }));
    signOut();
    // The old store outlives the sign-out while its payment is held, already disposed.
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->isDisposed());
    gate.open();
    // Releasing the payment lets the disposed store finish. Deferred deletes are pumped on each
    // poll until it is gone.
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !before;
    }));
    EXPECT_TRUE(opener->opened.isEmpty()) << "the page of a signed-out user is not opened";
    // Taken only after the sign-out, so this is the store built for the next session.
    const auto after = store();
    EXPECT_EQ(after->balance(), 0.0);
    EXPECT_EQ(after->partnerBalance(), 0.0);
    EXPECT_EQ(after->amountController()->text(), QString());
    EXPECT_EQ(after->paymentMethodId(), 0);
    EXPECT_FALSE(after->isLoadingPayment());
    EXPECT_FALSE(after->isExternalPaymentStarted());
}

TEST_F(BalanceTest, ASignOutDuringTheRefreshEndsClean) {
    payOnce();
    test::Gate gate;
    // The refresh after a resume starts with the balance, so holding fetchBalance keeps the
    // refresh running.
    backend->gates["fetchBalance"] = &gate;
    QPointer<BalanceStore> before = store().get();
    spawn(hook()->onAppResumed());
    // The refreshing flag is already set when the spawned resume first suspends.
    ASSERT_TRUE(before->isRefreshing());
    signOut();
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !before;
    }));
    EXPECT_EQ(store()->balance(), 0.0);
    EXPECT_EQ(store()->operations().size(), 0);
    // The new store starts blank, and a blank store offers more operations to load.
    EXPECT_TRUE(store()->isMoreOperations());
}

}  // namespace
}  // namespace storetest
