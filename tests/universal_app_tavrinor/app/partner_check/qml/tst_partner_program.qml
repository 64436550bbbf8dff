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

    function test_thePanelLinkIsNotListed() {
        const page = pageWith({ links: ["https://panel.tavrinor.com/?ref=7"] })
        tryVerify(() => !partnerStore.isLoading)
        compare(Find.named(page, PartnerCheckNames.partnerLink), null)
        verify(Find.named(page, PartnerCheckNames.partnerHint).text.indexOf("tavrinor.com or panel.tavrinor.com.") > 0)
    }

    function test_theBalanceWithTwoDecimals() {
        const page = pageWith({ links: ["https://tavrinor.com/?ref=7"], totalIncome: 3 }, 12.5)
        tryVerify(() => !partnerStore.isLoading)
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
