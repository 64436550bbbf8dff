import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The details page over the real proxy and settings stores on the fakes.
Item {
    id: stage
    width: 420
    height: 900

TestCase {
    id: testCase
    name: "AboutProxy"
    when: windowShown

    property ProxyStore proxyStore: null
    property SettingsStore settingsStore: null
    property int backs: 0

    Component {
        id: pageComponent
        AboutProxyScreen { width: 420; height: 900 }
    }

    Component {
        id: periodComponent
        PeriodMenuWidget { width: 420; isDesktop: false }
    }

    // The period sheet as the page opens it: over the page's view, with the
    // proxy's period.
    function periodSheetOf(page) {
        return createTemporaryObject(periodComponent, stage, {
            source: page.detailView,
            currentPeriod: page.proxy.autoRenewal
        })
    }

    function test_thePeriodSheetOfADisabledRenewalGreysNothingAndCannotDisconnect() {
        const page = pageWith({ id: 8, autoRenewal: 0 })
        const sheet = periodSheetOf(page)
        compare(sheet.buttons.map(b => b.text), ["5 days", "30 days", "90 days", "360 days"])
        verify(sheet.buttons.every(b => typeof b.tapAction === "function"))
    }

    function test_thePeriodSheetOfThirtyDaysGreysThirtyAndEndsWithDisconnect() {
        const page = pageWith({ id: 9, autoRenewal: 30 })
        const sheet = periodSheetOf(page)
        compare(sheet.buttons.map(b => b.text), ["5 days", "30 days", "90 days", "360 days", "Disconnect"])
        compare(sheet.buttons[1].tapAction, null)
        verify(typeof sheet.buttons[4].tapAction === "function")
        verify(typeof sheet.cancelAction === "function")
    }

    function initTestCase() {
        proxyStore = TestControl.newProxyStore()
        settingsStore = ProxyPagesControl.newSettingsStore()
    }

    function pageWith(fields) {
        ProxyPagesControl.seedDetail(proxyStore, fields)
        const stores = { ProxyStore: proxyStore, SettingsStore: settingsStore }
        return createTemporaryObject(pageComponent, stage, {
            backCallback: function () { ++testCase.backs },
            inPanel: true,
            routeScope: { get: function (name) { return stores[name] } }
        })
    }

    function valueOf(page, row) {
        return Find.named(Find.named(page, row), ProxyPagesNames.rowValue)
    }

    function test_blockedUntilComesFirstInRedOnlyWhenSet() {
        let page = pageWith({ id: 1 })
        compare(Find.named(page, ProxyPagesNames.blockedUntilRow), null)
        page.destroy()
        page = pageWith({ id: 2, suspendedTill: "2026-04-01T08:15:00Z" })
        const blocked = Find.named(page, ProxyPagesNames.blockedUntilRow)
        verify(blocked !== null)
        compare(Find.named(blocked, ProxyPagesNames.rowValue).text, "01.04.2026, 08:15")
        compare(String(Find.named(blocked, ProxyPagesNames.rowLabel).color), String(AppTheme.destructive))
        const start = Find.named(page, ProxyPagesNames.dateStartRow)
        verify(blocked.mapToItem(page, 0, 0).y < start.mapToItem(page, 0, 0).y)
        compare(String(Find.named(start, ProxyPagesNames.rowLabel).color), String(AppTheme.secondaryText))
    }

    function test_autoRenewalZeroIsAGreyDisabled() {
        let page = pageWith({ id: 3, autoRenewal: 0 })
        let value = valueOf(page, ProxyPagesNames.autoRenewalRow)
        compare(value.text, "Disabled")
        compare(String(value.color), String(AppTheme.secondaryText))
        page.destroy()
        page = pageWith({ id: 4, autoRenewal: 30 })
        value = valueOf(page, ProxyPagesNames.autoRenewalRow)
        compare(value.text, "30 days")
        compare(String(value.color), String(AppTheme.white))
    }

    function test_thePasswordIsShownAndCopiedInClear() {
        const page = pageWith({ id: 5, password: "proxy-Secret-9" })
        const row = Find.named(page, ProxyPagesNames.passwordRow)
        compare(Find.named(row, ProxyPagesNames.rowValue).text, "proxy-Secret-9")
        mouseClick(row)
        compare(TestControl.copiedTexts()[TestControl.copiedTexts().length - 1], "proxy-Secret-9")
    }

    function test_checkProxySpinsAndIsInertWhileChecking() {
        const page = pageWith({ id: 6, portHttp: 3128, portSocks5: 1090 })
        const button = Find.named(page, ProxyPagesNames.checkProxyButton)
        const before = ProxyPagesControl.settingsCalls().length
        ProxyPagesControl.setCheckLoading(settingsStore, true)
        verify(button.showsSpinner)
        verify(!button.tapEnabled)
        mouseClick(button)
        compare(ProxyPagesControl.settingsCalls().length, before, "no check while one runs")
        ProxyPagesControl.setCheckLoading(settingsStore, false)
        verify(!button.showsSpinner)
        mouseClick(button)
        tryVerify(function () { return ProxyPagesControl.settingsCalls().length === before + 1 })
        verify(ProxyPagesControl.settingsCalls()[before].startsWith("checkProxy"))
    }

    function test_theChipsFollowTheStoreWithTheTagsColours() {
        const page = pageWith({ id: 7, tags: [{ id: 11, value: "work", color: "red" }],
                                accessIps: [{ id: 21, value: "198.51.100.1" }] })
        const tags = Find.named(page, ProxyPagesNames.tagsBlock)
        compare(tags.chips.length, 1)
        compare(tags.chips[0].value, "work")
        compare(String(tags.chips[0].foreground), String(AppTheme.error))
        compare(Find.named(page, ProxyPagesNames.accessIpsBlock).chips[0].value, "198.51.100.1")
    }
}
}
