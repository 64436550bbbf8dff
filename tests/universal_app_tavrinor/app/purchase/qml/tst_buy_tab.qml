import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The Buy tab over the real subscriptions store (PurchaseTest): the cards,
// the order form, the balance dialog and the countries. The price list:
// MTProto (index 0, selected at first), IPv4 Shared (1), IPv4 Dedicated (2).
TestCase {
    id: testCase
    name: "BuyTab"
    width: 1000
    height: 900
    when: windowShown
    visible: true

    readonly property int shared: 1
    readonly property int dedicated: 2

    QtObject {
        id: scope
        function get(name) {
            return name === "SubscriptionsStore" ? PurchaseTest.store()
                 : name === "BalanceStore" ? PurchaseTest.balance()
                 : name === "SettingsStore" ? PurchaseTest.settings() : null
        }
    }

    // The Buy tab as the main window lays it out: the cards beside the page.
    Component {
        id: buyTabComponent
        Item {
            anchors.fill: parent
            readonly property Item cards: cardsPage
            readonly property Item form: formPage
            OverlayHost {}
            SubscriptionsScreen {
                id: cardsPage
                width: 388
                height: 860
                routeScope: scope
            }
            CreateOrderScreen {
                id: formPage
                x: 400
                width: 560
                height: 860
                routeScope: scope
                matchedLocation: "/create_order"
            }
        }
    }
    Component {
        id: countriesComponent
        CountriesScreen {
            width: 560
            height: 860
            routeScope: scope
            matchedLocation: "/create_order/countries"
        }
    }

    function initTestCase() {
        // A signed-in run: the router leads to the main shell's pages.
        TestControl.markRunning()
        TestControl.setSignedIn(true)
    }

    function init() {
        TestControl.setTimeScale(0.02)
        PurchaseTest.reset(false)
        NavigationService.attachSnackBarHost()
        NavigationService.snackBars.close()
    }

    function cleanup() {
        while (NavigationService.overlays.length > 0)
            NavigationService.closeTopOverlay()
        NavigationService.snackBars.close()
        NavigationService.detachSnackBarHost()
        PurchaseTest.setRussian(false)
        TestControl.setTimeScale(1)
    }

    function buyTab() {
        const tab = createTemporaryObject(buyTabComponent, testCase)
        tryVerify(() => Find.named(tab.form, PurchaseNames.createOrderPanel).visible)
        return tab
    }

    // The card at `index`, once the list has built it.
    function card(tab, index) {
        const list = Find.named(tab.cards, PurchaseNames.subscriptionsList)
        tryVerify(() => list.itemAtIndex(index) !== null)
        return Find.named(list.itemAtIndex(index), PurchaseNames.subscriptionCard)
    }

    function select(tab, index) {
        const target = card(tab, index)
        mouseClick(Find.named(target, PurchaseNames.subscriptionButton))
        tryCompare(PurchaseTest.store(), "indexSub", index)
    }

    function typeText(field, keys) {
        field.input.forceActiveFocus()
        for (const key of keys)
            keyClick(key)
    }

    function formValue(page, row) {
        return Find.named(Find.named(page, row), PurchaseNames.formRowValue).text
    }

    function applyCoupon(tab) {
        typeText(Find.named(tab.form, PurchaseNames.couponField), "SAVE15")
        mouseClick(Find.named(tab.form, PurchaseNames.buyButton))
        tryVerify(() => PurchaseTest.store().isCouponApply)
    }

    function test_fivePlaceholdersWhileThePriceListLoads() {
        PurchaseTest.reset(true)
        const tab = createTemporaryObject(buyTabComponent, testCase)
        const shimmer = Find.named(tab.cards, PurchaseNames.subscriptionsShimmer)
        verify(shimmer.visible)
        compare(shimmer.count, 5)
        compare(shimmer.boxHeight, 167)
        verify(!Find.named(tab.cards, PurchaseNames.subscriptionsList).visible)
        verify(Find.named(tab.form, PurchaseNames.createOrderLoading).visible, "the form spins without a list")
        PurchaseTest.releasePriceList()
        tryVerify(() => !shimmer.visible)
        compare(Find.named(tab.cards, PurchaseNames.subscriptionsList).count, 3)
        tryVerify(() => !Find.named(tab.form, PurchaseNames.createOrderLoading).visible)
    }

    function test_theSelectedCardSpansTheWidthAndTheOthersAreInset() {
        const tab = buyTab()
        const list = Find.named(tab.cards, PurchaseNames.subscriptionsList)
        const rows = [card(tab, 0), card(tab, shared), card(tab, dedicated)]
        compare(rows[0].x, 0)
        compare(rows[0].width, list.width)
        for (const other of [rows[1], rows[2]]) {
            compare(other.x, 20)
            compare(other.width, list.width - 40)
        }
        compare(Find.named(rows[0], PurchaseNames.subscriptionButton).text, "Select parameters")
        compare(Find.named(rows[1], PurchaseNames.subscriptionButton).text, "Select")
    }

    function test_selectOnAnotherCardChangesTheForm_data() {
        return [
            { tag: "MTProto", index: 0, badge: "Telegram Proxy", periods: [5, 30, 90],
              options: [50, 100, 250, 500, 1000, 2000], total: "$ 1.50", price: "" },
            { tag: "IPv4 Shared", index: 1, badge: "IPv4 Shared", periods: [5, 30],
              options: [50, 100, 250, 300], total: "$ 5.00", price: "$ 0.50" },
            { tag: "IPv4 Dedicated", index: 2, badge: "IPv4 Dedicated", periods: [30],
              options: [50, 100], total: "$ 2.00", price: "$ 2.00" },
        ]
    }

    function test_selectOnAnotherCardChangesTheForm(data) {
        const tab = buyTab()
        const location = PurchaseTest.location()
        if (data.index !== 0)
            select(tab, data.index)
        compare(card(tab, data.index).x, 0, "the chosen card widens")
        compare(Find.named(card(tab, data.index), PurchaseNames.subscriptionButton).text, "Select parameters")
        compare(Find.named(Find.named(tab.form, PurchaseNames.createOrderPanel), PurchaseNames.subscriptionBadge)
                .children[0].text, data.badge)
        compare(Find.named(tab.form, PurchaseNames.periodChips).values, data.periods)
        compare(Find.named(tab.form, PurchaseNames.quantityOptions).values, data.options)
        tryCompare(Find.named(tab.form, PurchaseNames.totalAmount), "text", data.total)
        compare(formValue(tab.form, PurchaseNames.priceWidget), data.price)
        compare(PurchaseTest.location(), location, "the form stays where it is")
    }

    function test_theFormsBadgeIsWordedInTheLanguageShown() {
        const tab = buyTab()
        select(tab, dedicated)
        const badge = Find.named(Find.named(tab.form, PurchaseNames.createOrderPanel), PurchaseNames.subscriptionBadge)
        compare(badge.children[0].text, "IPv4 Dedicated")
        PurchaseTest.setRussian(true)
        compare(badge.children[0].text, "IPv4 Индивидуальные")
    }

    function test_theStepButtonsAreGreyAndInertAtTheBounds() {
        const tab = buyTab()
        select(tab, shared)
        const store = PurchaseTest.store()
        const minus = Find.named(tab.form, PurchaseNames.quantityMinus)
        const plus = Find.named(tab.form, PurchaseNames.quantityPlus)
        const minusSign = Find.named(tab.form, PurchaseNames.quantityMinusSign)
        const plusSign = Find.named(tab.form, PurchaseNames.quantityPlusSign)
        compare(store.selectedQuantity, 10, "the minimum")
        verify(Qt.colorEqual(minusSign.color, AppTheme.muted))
        verify(Qt.colorEqual(plusSign.color, AppTheme.white))
        mouseClick(minus)
        compare(store.selectedQuantity, 10)
        mouseClick(plus)
        compare(store.selectedQuantity, 11)
        verify(Qt.colorEqual(minusSign.color, AppTheme.white))

        store.selectQuantity(300)
        verify(Qt.colorEqual(plusSign.color, AppTheme.muted))
        mouseClick(plus)
        compare(store.selectedQuantity, 300)
        mouseClick(minus)
        compare(store.selectedQuantity, 299)
    }

    function test_aTypedCouponIsAppliedAndStrikesTheOldAmountThrough() {
        const tab = buyTab()
        select(tab, shared)
        const button = Find.named(tab.form, PurchaseNames.buyButton)
        compare(button.label, "Buy proxy")
        compare(button.type, WidgetEnums.ButtonType.primary)
        typeText(Find.named(tab.form, PurchaseNames.couponField), "SAVE15")
        compare(button.label, "Apply coupon")
        compare(button.type, WidgetEnums.ButtonType.green)
        verify(!Find.named(tab.form, PurchaseNames.amountBeforeCoupon).visible)

        mouseClick(button)
        tryCompare(button, "label", "Buy proxy")
        compare(PurchaseTest.requests().length, 1)
        verify(PurchaseTest.requests()[0].startsWith('calcOrderAmount {"coupon":"SAVE15"'))
        compare(formValue(tab.form, PurchaseNames.couponWidget), "Discount 15%")
        tryVerify(() => Find.named(tab.form, PurchaseNames.couponField) === null, 1000, "the field gives way")
        const before = Find.named(tab.form, PurchaseNames.amountBeforeCoupon)
        verify(before.visible)
        compare(before.text, "$ 10.00")
        verify(before.font.strikeout)
        compare(Find.named(tab.form, PurchaseNames.totalAmount).text, "$ 8.50")
        tryCompare(NavigationService.snackBars, "text", "Coupon applied")
    }

    // Nothing to pay (MTProto without a country has no total): the button
    // stays inactive, for a typed coupon too.
    function test_withNothingToPayTheCouponButtonIsInactive() {
        const tab = buyTab()
        const store = PurchaseTest.store()
        const button = Find.named(tab.form, PurchaseNames.buyButton)
        store.clearDataOrder()
        verify(!store.hasSelectedAmount)
        verify(button.isDisabled)
        typeText(Find.named(tab.form, PurchaseNames.couponField), "SAVE15")
        compare(button.label, "Apply coupon")
        verify(button.isDisabled)
        verify(!button.tapEnabled)
        mouseClick(button)
        wait(50)
        compare(PurchaseTest.requests(), [], "no coupon asked")
        verify(!store.isCouponApply)
    }

    function test_theCardsColours() {
        const tab = buyTab()
        const selected = card(tab, 0)
        const other = card(tab, shared)
        const badge = Find.named(other, PurchaseNames.subscriptionBadge)
        verify(Qt.colorEqual(badge.color, AppTheme.accent))
        const glow = Find.named(other, PurchaseNames.subscriptionBadgeGlow)
        verify(glow.visible)
        verify(Qt.colorEqual(glow.color, AppTheme.withAlpha(AppTheme.accent, 0.4)))
        verify(Qt.colorEqual(Find.named(other, PurchaseNames.subscriptionButton).color, AppTheme.accent))
        verify(Qt.colorEqual(Find.named(selected, PurchaseNames.subscriptionButton).color, "#636363"))
    }

    // The cards and the countries stand in the common scroll bar, shown
    // only while the list is longer than its room.
    function test_theCardsAndTheCountriesHaveTheScrollBarWhenTheyOverflow() {
        const tab = buyTab()
        card(tab, dedicated)
        const page = createTemporaryObject(countriesComponent, testCase)
        rowOf(page, 2)
        for (const screen of [tab.cards, page]) {
            const scroll = Find.named(screen, PurchaseNames.customScrollBar)
            verify(scroll !== null)
            tryVerify(() => scroll.ready)
            verify(!Find.named(scroll, PurchaseNames.customScrollBarBar).visible, "the list fits")
            screen.height = 200
            tryVerify(() => Find.named(scroll, PurchaseNames.customScrollBarBar).visible, 1000, "the list overflows")
        }
    }

    function test_theMtProtoButtonSpinsWhileItsPriceLoads() {
        const tab = buyTab()
        const button = Find.named(tab.form, PurchaseNames.buyButton)
        tryVerify(() => !button.isLoading)
        PurchaseTest.holdPrices()
        mouseClick(Find.named(tab.form, PurchaseNames.chip30))
        tryVerify(() => button.showsSpinner)
        compare(PurchaseTest.store().isLoadingMtProxyAmount, true)
        PurchaseTest.releasePrices()
        tryVerify(() => !button.showsSpinner)
        compare(Find.named(tab.form, PurchaseNames.totalAmount).text, "$ 1.50")

        // Another type does not spin for the MTProto price.
        PurchaseTest.holdPrices()
        PurchaseTest.store().changePeriod(90)
        select(tab, shared)
        verify(!button.showsSpinner)
    }

    function test_aBalanceBelowTheTotalOpensTheDialogAndTopUpOpensThePayment() {
        PurchaseTest.setBalance(1.99)
        const tab = buyTab()
        select(tab, dedicated)
        tryCompare(Find.named(tab.form, PurchaseNames.totalAmount), "text", "$ 2.00")
        mouseClick(Find.named(tab.form, PurchaseNames.buyButton))
        compare(NavigationService.overlays.length, 1)
        compare(NavigationService.overlays[0].type, "InsufficientBalanceDialog")
        let dialog = null
        tryVerify(() => (dialog = Find.named(testCase.Window.window.contentItem,
                                             PurchaseNames.insufficientBalanceDialog)) !== null)
        compare(dialog.width, 400)
        compare(PurchaseTest.requests(), [], "no order asked")

        verify(PurchaseTest.settings().selectedPersonalBlock !== -1)
        mouseClick(Find.named(dialog, PurchaseNames.topUpButton))
        compare(NavigationService.overlays.length, 0)
        compare(PurchaseTest.settings().selectedPersonalBlock, -1)
        tryVerify(() => PurchaseTest.locations().length >= 2)
        compare(PurchaseTest.locations(), ["/operations", "/operations/payment"])
    }

    function test_cancelClosesTheDialog() {
        PurchaseTest.setBalance(0)
        const tab = buyTab()
        select(tab, dedicated)
        mouseClick(Find.named(tab.form, PurchaseNames.buyButton))
        let dialog = null
        tryVerify(() => (dialog = Find.named(testCase.Window.window.contentItem,
                                             PurchaseNames.insufficientBalanceDialog)) !== null)
        mouseClick(Find.named(dialog, PurchaseNames.cancelButton))
        compare(NavigationService.overlays.length, 0)
        compare(PurchaseTest.locations(), [])
    }

    function test_aBalanceEqualToTheTotalBuys() {
        PurchaseTest.setBalance(2)
        const tab = buyTab()
        select(tab, dedicated)
        tryCompare(Find.named(tab.form, PurchaseNames.totalAmount), "text", "$ 2.00")
        mouseClick(Find.named(tab.form, PurchaseNames.buyButton))
        compare(NavigationService.overlays.length, 0)
        const orders = () => PurchaseTest.requests().filter(call => call.startsWith("createOrder"))
        tryVerify(() => orders().length === 1)
        compare(orders(), ['createOrder {"quantity":1,"type":"dedicated_ipv4","country":"de","period":30}'])
        tryCompare(NavigationService.snackBars, "text", "Proxy purchased!")
        tryVerify(() => PurchaseTest.locations().indexOf("/orders_desktop") >= 0)
    }

    // ---- countries

    function rowOf(page, index) {
        const list = Find.named(page, PurchaseNames.countriesList)
        tryVerify(() => list.itemAtIndex(index) !== null)
        return Find.named(list.itemAtIndex(index), PurchaseNames.countryRow)
    }

    function ticks(page) {
        return [0, 1, 2].map(i => rowOf(page, i).selected)
    }

    function test_theCountriesShowTheFormsTickAndTheirLetters() {
        const page = createTemporaryObject(countriesComponent, testCase)
        compare(ticks(page), [true, false, false])
        compare([0, 1, 2].map(i => Find.named(rowOf(page, i), PurchaseNames.countryLetter).text), ["G", "", "N"])
        compare(Find.named(page, PurchaseNames.subscriptionBadge).children[0].text, "Telegram Proxy")
        // The flag compiled in for the code (the directory names no picture here).
        const flag = Find.named(rowOf(page, 0), PurchaseNames.countryRowFlag)
        compare(flag.source, "assets/flags/de.svg")
        tryVerify(() => flag.loaded)
        // The lists' thin line between rows, a pixel thicker before a new letter.
        const list = Find.named(page, PurchaseNames.countriesList)
        const lines = [0, 1, 2].map(i => Find.named(list.itemAtIndex(i), PurchaseNames.countrySeparator))
        compare(lines.map(line => line.visible), [false, true, true])
        compare([lines[1].height, lines[2].height], [1, 2])
        verify(Qt.colorEqual(lines[1].color, AppTheme.card))
        verify(Qt.colorEqual(lines[2].color, AppTheme.card))
    }

    function test_aTickAndBackKeepTheForm() {
        const store = PurchaseTest.store()
        const page = createTemporaryObject(countriesComponent, testCase)
        mouseClick(rowOf(page, 2))
        compare(ticks(page), [false, false, true])
        mouseClick(Find.named(page, PurchaseNames.countriesBackTap))
        compare(store.selectedCountry, "de")
    }

    function test_confirmSetsTheCountryAndDropsTheCoupon() {
        const tab = buyTab()
        select(tab, shared)
        applyCoupon(tab)
        const page = createTemporaryObject(countriesComponent, testCase)
        mouseClick(rowOf(page, 2))
        mouseClick(Find.named(page, PurchaseNames.confirmButton))
        compare(PurchaseTest.store().selectedCountry, "nl")
        verify(!PurchaseTest.store().isCouponApply)
        tryCompare(Find.named(Find.named(tab.form, PurchaseNames.chosenCountry), PurchaseNames.countryNameText), "text",
                   "Netherlands")
    }

    function test_withoutATickConfirmDoesNothing() {
        const store = PurchaseTest.store()
        store.clearDataOrder()
        const page = createTemporaryObject(countriesComponent, testCase)
        compare(ticks(page), [false, false, false])
        mouseClick(Find.named(page, PurchaseNames.confirmButton))
        compare(store.selectedCountry, "")
        compare(PurchaseTest.locations(), [])
    }

    // ---- leaving the form

    function test_poppingTheFormClearsItAndATabSwitchKeepsIt() {
        const store = PurchaseTest.store()
        let tab = buyTab()
        select(tab, shared)
        applyCoupon(tab)
        tab.destroy()  // a tab switch: the page goes without a pop
        wait(0)
        compare(store.selectedCountry, "de")
        verify(store.isCouponApply)

        tab = buyTab()
        tab.form.popped()
        compare(store.selectedCountry, "")
        verify(!store.isCouponApply)
        compare(store.selectedQuantity, 10, "periods and quantities stay")
    }
}
