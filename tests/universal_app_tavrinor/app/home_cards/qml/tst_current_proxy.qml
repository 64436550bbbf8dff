import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The current proxy card and its protocol bar over a fake of the proxy
// store's values, whose actions are recorded.
Item {
    id: stage
    width: 420
    height: 700

TestCase {
    id: testCase
    name: "CurrentProxy"
    when: windowShown

    Component {
        id: cardComponent
        FakeCurrentProxyCard {}
    }

    Component {
        id: widgetComponent
        CurrentProxyWidget { width: 376 }
    }


    function remote(state) {
        return {
            state: state, hasAvailableProxies: true, hasSelectedProxy: true,
            statusSubtitle: "Connection speed", connectionSpeed: "3.20",
            proxy: { id: 7, ip: "203.0.113.7", countryId: "DE", ipType: "shared", ipVersion: "four",
                     dateEnd: "2999-01-01T00:00:00Z" },
            protocols: ["http", "socks"], latencies: [42, -1], effectiveProtocol: "http"
        }
    }

    // The fake belongs to the widget, so it goes with it (as the widget's own card does).
    function make(values) {
        const widget = createTemporaryObject(widgetComponent, stage)
        const card = cardComponent.createObject(widget)
        card.setValues(values)
        widget.card = card
        waitForRendering(widget)
        return widget
    }

    function test_thePickerIsDimmedAndDeafWhilePending() {
        const widget = make(remote("pending"))
        const picker = Find.named(widget, HomeNames.protocolPicker)
        verify(picker.visible)
        compare(picker.opacity, 0.55)
        mouseClick(Find.named(picker, HomeNames.protocolCell_SOCKS5))
        compare(widget.card.calls, [])

        widget.card.setValues(remote("on"))
        compare(picker.opacity, 1)
        mouseClick(Find.named(picker, HomeNames.protocolCell_SOCKS5))
        compare(widget.card.calls, ["selectProtocol socks"])
    }

    function test_thePickerIsAbsentWhileDisabled() {
        const widget = make(remote("disabled"))
        verify(!Find.named(widget, HomeNames.protocolPicker).visible)
        // Disabled counts as nothing chosen: the card offers the list.
        verify(Find.named(widget, HomeNames.currentProxyAction).visible)
        verify(!Find.named(widget, HomeNames.currentProxySummary).visible)
    }

    function test_latenciesAndTheTestButtonOnlyWhileConnected() {
        const widget = make(remote("off"))
        const picker = Find.named(widget, HomeNames.protocolPicker)
        verify(!Find.named(picker, HomeNames.latencyTestButton).visible)
        verify(!Find.named(picker, HomeNames.protocolLatency).visible)

        widget.card.setValues(remote("on"))
        const button = Find.named(picker, HomeNames.latencyTestButton)
        verify(button.visible)
        compare(Find.named(Find.named(picker, HomeNames.protocolCell_HTTP), HomeNames.protocolLatency).text, "42ms")
        mouseClick(button)
        compare(widget.card.calls, ["testLatency"])

        const testing = remote("on")
        testing.isTestingLatency = true
        widget.card.setValues(testing)
        verify(Find.named(picker, HomeNames.latencyTestSpinner).visible)
        compare(Find.named(Find.named(picker, HomeNames.protocolCell_SOCKS5), HomeNames.protocolLatency).text, "…")
        mouseClick(button)
        compare(widget.card.calls, ["testLatency"])
    }

    function test_theCardOffersTheNextStep() {
        // A signed-in user without any proxy: buy, then add.
        let widget = make({ state: "disabled" })
        const buy = Find.named(widget, HomeNames.currentProxyAction)
        const add = Find.named(widget, HomeNames.currentProxyAddProxy)
        verify(buy.visible && add.visible)
        compare(Find.named(buy, HomeNames.actionLabel).text, Tr.cardActionBuyProxy)
        compare(Find.named(add, HomeNames.actionLabel).text, Tr.cardActionAddProxy)
        mouseClick(buy)
        mouseClick(add)
        compare(widget.card.calls, ["switchTab 1 /subsriptions", "panel /local_proxy_form"])

        // A guest without own proxies: one block that adds one.
        widget = make({ isGuest: true, usesLocalProxy: true })
        verify(!Find.named(widget, HomeNames.currentProxyAddProxy).visible)
        mouseClick(Find.named(widget, HomeNames.currentProxyAction))
        compare(widget.card.calls, ["panel /local_proxy_form"])

        // Proxies, none chosen: the list.
        widget = make({ hasAvailableProxies: true })
        compare(Find.named(Find.named(widget, HomeNames.currentProxyAction), HomeNames.actionLabel).text, Tr.cardActionSelect)
        mouseClick(Find.named(widget, HomeNames.currentProxyAction))
        compare(widget.card.calls, ["panel /my_proxy"])
    }

    function test_anOwnProxyChosenWithoutItsRecordOffersTheList() {
        const widget = make({ state: "off", hasAvailableProxies: true, hasSelectedProxy: true, usesLocalProxy: true })
        verify(Find.named(widget, HomeNames.currentProxyAction).visible)
        verify(!Find.named(widget, HomeNames.currentProxySummary).visible)
        verify(!Find.named(widget, HomeNames.currentProxyTimeLeft).visible)
    }

    function test_theChosenProxyTakesNoTaps() {
        const local = { state: "on", hasAvailableProxies: true, hasSelectedProxy: true, usesLocalProxy: true,
                        localProxy: { localId: 2, name: "Home", host: "192.0.2.8", protocol: "http",
                                      countryCode: "" } }
        const widget = make(local)
        const summary = Find.named(widget, HomeNames.currentProxySummary)
        verify(summary.visible)
        verify(Find.named(widget, HomeNames.currentLocalProxy).visible)
        // An own proxy has no time strip.
        verify(!Find.named(widget, HomeNames.currentProxyTimeLeft).visible)
        mouseClick(summary)
        compare(widget.card.calls, [])
    }

    function test_aFailedConnectShowsItsReasonInRed() {
        const failed = remote("off")
        failed.connectErrorMessage = "Connection failed"
        delete failed.connectionSpeed
        const widget = make(failed)
        const text = Find.named(widget, HomeNames.statusText)
        compare(text.text, "Connection failed")
        compare(String(text.color), "#e23a3a")
        verify(!Find.named(widget, HomeNames.statusSpeed).visible)
    }

    function test_withoutStoresNothingIsChosen() {
        failOnWarning(/Unable to assign/)
        const widget = createTemporaryObject(widgetComponent, stage)
        waitForRendering(widget)
        compare(widget.view.proxyStore, null)
        compare(widget.view.mainStore, null)
        verify(widget.view.nothingChosen)
        verify(Find.named(widget, HomeNames.currentProxyContent).visible)
        mouseClick(Find.named(widget, HomeNames.currentProxyAction))  // no store, no main store: nothing happens
    }

    function test_aPlaceholderWhileTheProxyServiceStarts() {
        const widget = make({ isInitProxy: true })
        verify(Find.named(widget, HomeNames.currentProxyLoading).visible)
        verify(!Find.named(widget, HomeNames.currentProxyContent).visible)
        compare(widget.height, Find.named(widget, HomeNames.currentProxyLoading).implicitHeight)
    }
}
}
