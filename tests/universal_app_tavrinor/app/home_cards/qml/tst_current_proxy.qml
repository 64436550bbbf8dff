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

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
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
        const picker = findNamed(widget, "protocolPicker")
        verify(picker.visible)
        compare(picker.opacity, 0.55)
        mouseClick(findNamed(picker, "protocolCell_SOCKS5"))
        compare(widget.card.calls, [])

        widget.card.setValues(remote("on"))
        compare(picker.opacity, 1)
        mouseClick(findNamed(picker, "protocolCell_SOCKS5"))
        compare(widget.card.calls, ["selectProtocol socks"])
    }

    function test_thePickerIsAbsentWhileDisabled() {
        const widget = make(remote("disabled"))
        verify(!findNamed(widget, "protocolPicker").visible)
        // Disabled counts as nothing chosen: the card offers the list.
        verify(findNamed(widget, "currentProxyAction").visible)
        verify(!findNamed(widget, "currentProxySummary").visible)
    }

    function test_latenciesAndTheTestButtonOnlyWhileConnected() {
        const widget = make(remote("off"))
        const picker = findNamed(widget, "protocolPicker")
        verify(!findNamed(picker, "latencyTestButton").visible)
        verify(!findNamed(picker, "protocolLatency").visible)

        widget.card.setValues(remote("on"))
        const button = findNamed(picker, "latencyTestButton")
        verify(button.visible)
        compare(findNamed(findNamed(picker, "protocolCell_HTTP"), "protocolLatency").text, "42ms")
        mouseClick(button)
        compare(widget.card.calls, ["testLatency"])

        const testing = remote("on")
        testing.isTestingLatency = true
        widget.card.setValues(testing)
        verify(findNamed(picker, "latencyTestSpinner").visible)
        compare(findNamed(findNamed(picker, "protocolCell_SOCKS5"), "protocolLatency").text, "…")
        mouseClick(button)
        compare(widget.card.calls, ["testLatency"])
    }

    function test_theCardOffersTheNextStep() {
        // A signed-in user without any proxy: buy, then add.
        let widget = make({ state: "disabled" })
        const buy = findNamed(widget, "currentProxyAction")
        const add = findNamed(widget, "currentProxyAddProxy")
        verify(buy.visible && add.visible)
        compare(findNamed(buy, "actionLabel").text, Tr.cardActionBuyProxy)
        compare(findNamed(add, "actionLabel").text, Tr.cardActionAddProxy)
        mouseClick(buy)
        mouseClick(add)
        compare(widget.card.calls, ["switchTab 1 /subsriptions", "panel /local_proxy_form"])

        // A guest without own proxies: one block that adds one.
        widget = make({ isGuest: true, usesLocalProxy: true })
        verify(!findNamed(widget, "currentProxyAddProxy").visible)
        mouseClick(findNamed(widget, "currentProxyAction"))
        compare(widget.card.calls, ["panel /local_proxy_form"])

        // Proxies, none chosen: the list.
        widget = make({ hasAvailableProxies: true })
        compare(findNamed(findNamed(widget, "currentProxyAction"), "actionLabel").text, Tr.cardActionSelect)
        mouseClick(findNamed(widget, "currentProxyAction"))
        compare(widget.card.calls, ["panel /my_proxy"])
    }

    function test_anOwnProxyChosenWithoutItsRecordOffersTheList() {
        const widget = make({ state: "off", hasAvailableProxies: true, hasSelectedProxy: true, usesLocalProxy: true })
        verify(findNamed(widget, "currentProxyAction").visible)
        verify(!findNamed(widget, "currentProxySummary").visible)
        verify(!findNamed(widget, "currentProxyTimeLeft").visible)
    }

    function test_theChosenProxyTakesNoTaps() {
        const local = { state: "on", hasAvailableProxies: true, hasSelectedProxy: true, usesLocalProxy: true,
                        localProxy: { localId: 2, name: "Home", host: "192.0.2.8", protocol: "http",
                                      countryCode: "" } }
        const widget = make(local)
        const summary = findNamed(widget, "currentProxySummary")
        verify(summary.visible)
        verify(findNamed(widget, "currentLocalProxy").visible)
        // An own proxy has no time strip.
        verify(!findNamed(widget, "currentProxyTimeLeft").visible)
        mouseClick(summary)
        compare(widget.card.calls, [])
    }

    function test_aFailedConnectShowsItsReasonInRed() {
        const failed = remote("off")
        failed.connectErrorMessage = "Connection failed"
        delete failed.connectionSpeed
        const widget = make(failed)
        const text = findNamed(widget, "statusText")
        compare(text.text, "Connection failed")
        compare(String(text.color), "#e23a3a")
        verify(!findNamed(widget, "statusSpeed").visible)
    }

    function test_withoutStoresNothingIsChosen() {
        failOnWarning(/Unable to assign/)
        const widget = createTemporaryObject(widgetComponent, stage)
        waitForRendering(widget)
        compare(widget.view.proxyStore, null)
        compare(widget.view.mainStore, null)
        verify(widget.view.nothingChosen)
        verify(findNamed(widget, "currentProxyContent").visible)
        mouseClick(findNamed(widget, "currentProxyAction"))  // no store, no main store: nothing happens
    }

    function test_aPlaceholderWhileTheProxyServiceStarts() {
        const widget = make({ isInitProxy: true })
        verify(findNamed(widget, "currentProxyLoading").visible)
        verify(!findNamed(widget, "currentProxyContent").visible)
        compare(widget.height, findNamed(widget, "currentProxyLoading").implicitHeight)
    }
}
}
