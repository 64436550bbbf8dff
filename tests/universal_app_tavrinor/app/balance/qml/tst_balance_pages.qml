import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

TestCase {
    id: testCase
    name: "BalancePages"
    width: 900
    height: 700
    when: windowShown
    visible: true

    // The main shell's provider of the balance store.
    QtObject {
        id: scope
        function get(name) {
            return name === "BalanceStore" ? BalanceTest.store() : null
        }
    }

    Component {
        id: balanceComponent
        BalanceScreen {
            width: 600
            height: 640
            routeScope: scope
        }
    }
    Component {
        id: paymentComponent
        PaymentScreen {
            width: 600
            height: 640
            routeScope: scope
            matchedLocation: "/operations/payment"
        }
    }
    Component {
        id: methodsComponent
        PaymentMethodsScreen {
            width: 600
            height: 640
            routeScope: scope
            matchedLocation: "/operations/payment/paymentMethods"
        }
    }

    Component {
        id: methodRowComponent
        PaymentMethosWidget {
            width: 500
            method: ({ methodId: 1, nameEn: "Card", nameRu: "Карта", descriptionEn: "Paid by card",
                       descriptionRu: "Оплата картой", iconPath: "", iconPath2: "" })
        }
    }

    function init() {
        BalanceTest.reset()
        NavigationService.attachSnackBarHost()
        NavigationService.snackBars.close()
    }

    function cleanup() {
        NavigationService.snackBars.close()
        NavigationService.detachSnackBarHost()
    }

    function typeText(field, keys) {
        field.input.forceActiveFocus()
        for (const key of keys)
            keyClick(key)
    }

    function test_withoutOperationsTheNoticeShows() {
        const page = createTemporaryObject(balanceComponent, testCase)
        const notice = Find.named(page, BalanceNames.noOperationsNotice)
        verify(notice.visible)
        compare(Find.named(page, BalanceNames.noOperationsTitle).text, "No operations")
        compare(Find.named(page, BalanceNames.noOperationsText).text,
                "You haven't made any operations yet, or an operation is being processed.")
        verify(!Find.named(page, BalanceNames.operationsListWidget).visible)
        compare(BalanceTest.requests(), [], "opening the page loads nothing")
    }

    function test_anOperationShowsItsDateAmountAndNumber_data() {
        return [
            { tag: "dated", payDate: "2024-02-01T10:05:00", amount: "10.00", date: "From 01.02.2024 10:05", shown: "$10.00" },
            { tag: "no amount", payDate: "2024-02-01T10:05:00", amount: "", date: "From 01.02.2024 10:05", shown: "$" },
            { tag: "markup", payDate: "2024-02-01T10:05:00", amount: "<b>1</b>", date: "From 01.02.2024 10:05", shown: "$<b>1</b>" },
            { tag: "unreadable date", payDate: "soon", amount: "5", date: "From soon", shown: "$5" },
        ]
    }

    function test_anOperationShowsItsDateAmountAndNumber(data) {
        BalanceTest.loadOperations(41, 1, data.payDate, data.amount)
        const page = createTemporaryObject(balanceComponent, testCase)
        verify(!Find.named(page, BalanceNames.noOperationsNotice).visible)
        let amount = null
        tryVerify(() => (amount = Find.named(page, BalanceNames.operationAmount)) !== null)
        compare(Find.named(page, BalanceNames.operationDate).text, data.date)
        compare(amount.text, data.shown)
        compare(amount.textFormat, Text.PlainText)
        compare(Find.named(page, BalanceNames.operationOrder).text, "Order 41")
    }

    function test_theNextPageIsAskedOnceNearTheEnd() {
        BalanceTest.loadOperations(1, 100, "2024-02-01T10:05:00", "10.00")
        const page = createTemporaryObject(balanceComponent, testCase)
        const list = Find.named(page, "paginatedList")
        tryVerify(() => list.count === 100)
        list.positionViewAtEnd()
        tryVerify(() => BalanceTest.requests().length === 1)
        compare(BalanceTest.requests(), ['fetchOperations {"limit":100,"offset":100}'])
        // The short page that came ended the list: more scrolling asks nothing.
        list.contentY -= 50
        list.positionViewAtEnd()
        wait(50)
        compare(BalanceTest.requests().length, 1)
    }

    function test_theAmountKeepsDigitsAndOneSeparator_data() {
        return [
            { tag: "a letter typed", keys: ["1", "2", "a", "3"], kept: "123" },
            { tag: "a second point typed", keys: ["1", ".", "2", ".", "3"], kept: "1.23" },
            { tag: "a comma", keys: ["5", ",", "5", "0"], kept: "5,50" },
        ]
    }

    function test_theAmountKeepsDigitsAndOneSeparator(data) {
        const page = createTemporaryObject(paymentComponent, testCase)
        typeText(Find.named(page, BalanceNames.amountField), data.keys)
        compare(BalanceTest.store().amountController.text, data.kept)
    }

    function test_withoutAnAmountATileOnlyAsksForOne() {
        BalanceTest.loadPaymentSystems()
        const page = createTemporaryObject(paymentComponent, testCase)
        const before = BalanceTest.location()
        let tile = null
        tryVerify(() => (tile = Find.named(page, BalanceNames.paymentSystemWidget)) !== null)
        mouseClick(tile, 40, tile.height / 2)
        tryCompare(NavigationService.snackBars, "text", "Enter the top-up amount")
        compare(NavigationService.snackBars.type, "error")
        compare(BalanceTest.location(), before)
        compare(BalanceTest.store().paymentSystemRow.name, "")
    }

    function test_theInformationIconShowsOnlyForNamedMethods() {
        BalanceTest.loadPaymentSystems()
        const page = createTemporaryObject(paymentComponent, testCase)
        const list = Find.named(page, BalanceNames.paymentSystemsList)
        tryVerify(() => list.count === 2 && list.itemAtIndex(1) !== null)
        verify(Find.named(list.itemAtIndex(0), BalanceNames.paymentSystemInfo).visible)
        verify(!Find.named(list.itemAtIndex(1), BalanceNames.paymentSystemInfo).visible)
    }

    // The description is a tooltip of the information icon: the pointer
    // comes over the icon, one tap shows it, the next hides it.
    function test_theFirstTapOnTheInformationIconShowsTheDescription() {
        const row = createTemporaryObject(methodRowComponent, testCase)
        const info = Find.named(row, BalanceNames.paymentMethodInfo)
        verify(info.visible)
        let tip = null
        for (let i = 0; i < info.data.length; ++i) {
            if (info.data[i].objectName === BalanceNames.paymentMethodTip)
                tip = info.data[i]
        }
        verify(tip !== null)
        compare(tip.text, "Paid by card")
        mouseMove(info)
        wait(50)
        mouseClick(info)
        tryVerify(() => tip.visible, 1000, "the first tap shows it")
        mouseClick(info)
        tryVerify(() => !tip.visible, 1000, "the next tap hides it")
        mouseClick(info)
        tryVerify(() => tip.visible, 1000, "and the one after shows it again")
    }

    function test_payShowsOnlyWithAMethodAndStaysWhileTheSearchMatchesNothing() {
        BalanceTest.loadPaymentSystems()
        BalanceTest.choosePaymentSystem(0)
        const page = createTemporaryObject(methodsComponent, testCase)
        const pay = Find.named(page, BalanceNames.payButton)
        const list = Find.named(page, BalanceNames.paymentMethodsList)
        verify(!pay.visible)
        tryVerify(() => list.count === 2 && list.itemAtIndex(0) !== null)
        mouseClick(list.itemAtIndex(0), 40, list.itemAtIndex(0).height / 2)
        compare(BalanceTest.store().paymentMethodId, 1)
        verify(pay.visible)
        typeText(Find.named(page, BalanceNames.paymentMethodSearch), ["z", "z", "z"])
        compare(BalanceTest.store().fintpaymentSystemController, "zzz")
        compare(list.count, 0)
        verify(pay.visible)
        compare(BalanceTest.store().paymentMethodId, 1)
    }

    function test_aPopResetsTheFormAndLeavingOtherwiseKeepsIt() {
        BalanceTest.loadPaymentSystems()
        BalanceTest.choosePaymentSystem(0)
        const store = BalanceTest.store()
        store.amountController.text = "25"
        store.changePaymentMethodAt(0)
        store.searchController.text = "vi"
        store.changeSearchText("vi")

        // A tab switch or a replaced stack destroys the pages without a pop.
        let methods = createTemporaryObject(methodsComponent, testCase)
        let payment = createTemporaryObject(paymentComponent, testCase)
        methods.destroy()
        payment.destroy()
        wait(0)
        compare(store.paymentMethodId, 1)
        compare(store.searchController.text, "vi")
        compare(store.amountController.text, "25")

        methods = createTemporaryObject(methodsComponent, testCase)
        methods.popped()
        compare(store.paymentMethodId, 0)
        compare(store.searchController.text, "")
        compare(store.fintpaymentSystemController, "")
        compare(store.amountController.text, "25", "the amount survives the methods page")

        payment = createTemporaryObject(paymentComponent, testCase)
        payment.popped()
        compare(store.amountController.text, "")
    }
}
