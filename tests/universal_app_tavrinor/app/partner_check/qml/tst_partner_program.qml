import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

TestCase {
    id: testCase
    name: "PartnerProgram"
    width: 900
    height: 700
    when: windowShown
    visible: true

    property PartnerProgramStore partnerStore: null
    property BalanceStore balanceStore: null

    QtObject {
        id: scope
        function get(name) {
            return name === "PartnerProgramStore" ? testCase.partnerStore
                 : name === "BalanceStore" ? testCase.balanceStore : null
        }
    }

    Component {
        id: pageComponent
        PartnerProgramScreen {
            width: 700
            height: 650
            routeScope: scope
        }
    }

    function setLanguage(language) {
        LocaleStore.changeLocalization(language === "ru" ? AppEnums.LocaleEnum.ru : AppEnums.LocaleEnum.en)
        tryCompare(LocaleStore, "selectLocalization", language)
    }

    function cleanup() {
        setLanguage("en")
        TestControl.setTimeScale(1)
    }

    function pageWith(values, partnerBalance) {
        partnerStore = PartnerCheckStores.newPartnerStore(values)
        balanceStore = PartnerCheckStores.newBalanceStore(partnerBalance === undefined ? 0 : partnerBalance)
        return createTemporaryObject(pageComponent, testCase)
    }

    function test_theSpinnerOnlyBeforeTheLinks() {
        const page = pageWith({ links: ["https://tavrinor.com/?ref=7"], holdLoads: true })
        verify(Find.named(page, PartnerCheckNames.partnerSpinner).visible)
        verify(!Find.named(page, PartnerCheckNames.partnerContent).visible)
        PartnerCheckStores.releasePartnerLoads()
        tryVerify(() => !partnerStore.isLoading)
        verify(!Find.named(page, PartnerCheckNames.partnerSpinner).visible)
        verify(Find.named(page, PartnerCheckNames.partnerContent).visible)
    }

    // The text of the first row named `name` (rows are made again when the store's lists change).
    function rowText(page, name) {
        return Find.named(Find.named(page, name), PartnerCheckNames.partnerFieldText).text
    }

    function test_copyingALinkMarksItsRow() {
        TestControl.setTimeScale(0.25)  // the mark lasts half a second
        const page = pageWith({ links: ["https://tavrinor.com/?ref=7", "https://panel.tavrinor.com/?ref=7"],
                                coupons: ["SAVE15"] })
        tryVerify(() => !partnerStore.isLoading)
        compare(rowText(page, PartnerCheckNames.partnerLink), "https://tavrinor.com/?ref=7")
        // Taps only once the rows are laid out, as a user sees them (before,
        // every row lies at the top and the coupon's copy control covers the link's).
        verify(waitForRendering(page))
        mouseClick(Find.named(Find.named(page, PartnerCheckNames.partnerLink), PartnerCheckNames.partnerFieldCopy))
        compare(rowText(page, PartnerCheckNames.partnerLink), "Data copied")
        const copied = TestControl.copiedTexts()
        compare(copied[copied.length - 1], "https://tavrinor.com/?ref=7")
        // The coupon's row keeps its value; the mark goes after 2 s.
        compare(rowText(page, PartnerCheckNames.partnerCoupon), "SAVE15")
        tryVerify(() => rowText(page, PartnerCheckNames.partnerLink) === "https://tavrinor.com/?ref=7")
    }

    function test_thePanelLinkIsNotListed() {
        const page = pageWith({ links: ["https://panel.tavrinor.com/?ref=7"] })
        tryVerify(() => !partnerStore.isLoading)
        compare(Find.named(page, PartnerCheckNames.partnerLink), null)
        verify(Find.named(page, PartnerCheckNames.partnerHint).text.indexOf("tavrinor.com or panel.tavrinor.com.") > 0)
    }

    function test_theCouponPercentInBothLanguages_data() {
        return [
            { tag: "en", language: "en", text: "will receive a 15% discount" },
            { tag: "ru", language: "ru", text: "получит скидку 15% и" },
        ]
    }

    function test_theCouponPercentInBothLanguages(data) {
        const page = pageWith({ links: ["https://tavrinor.com/?ref=7"], couponPercent: 15 })
        tryVerify(() => !partnerStore.isLoading)
        setLanguage(data.language)
        verify(Find.named(page, PartnerCheckNames.partnerCouponText).text.indexOf(data.text) >= 0,
               Find.named(page, PartnerCheckNames.partnerCouponText).text)
    }

    function test_theBalanceWithTwoDecimals_data() {
        return [ { tag: "en", language: "en" }, { tag: "ru", language: "ru" } ]
    }

    function test_theBalanceWithTwoDecimals(data) {
        const page = pageWith({ links: ["https://tavrinor.com/?ref=7"], totalIncome: 3 }, 12.5)
        tryVerify(() => !partnerStore.isLoading)
        setLanguage(data.language)
        compare(Find.named(page, PartnerCheckNames.partnerBalanceText).text, "12.50 $")
        verify(Find.named(page, PartnerCheckNames.partnerIncomeText).text.endsWith(" 3.00 $"))
    }

    function test_theAddControlCreatesACoupon() {
        const page = pageWith({ links: ["https://tavrinor.com/?ref=7"], canCreate: true })
        tryVerify(() => !partnerStore.isLoading)
        const only = Find.named(page, PartnerCheckNames.partnerCoupon)
        compare(rowText(page, PartnerCheckNames.partnerCoupon), "")
        verify(Find.named(only, PartnerCheckNames.partnerFieldAdd).visible)
        verify(!Find.named(only, PartnerCheckNames.partnerFieldCopy).visible)
        mouseClick(Find.named(only, PartnerCheckNames.partnerFieldAdd))
        tryVerify(() => !partnerStore.isCreatingCoupon)
        compare(partnerStore.coupons.length, 0)  // the scripted backend made none
    }
}
