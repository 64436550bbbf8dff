import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

TestCase {
    name: "HomeScreen"
    width: 900
    height: 720
    when: windowShown
    visible: true

    // The proxy store's values the home page reads, and its taps.
    FakeCurrentProxyCard {
        id: card
    }

    function setStore(values) {
        card.setValues(Object.assign({ state: "off" }, values))
    }

    function taps() {
        return card.calls.filter(call => call === "tapMainButton").length
    }

    Component {
        id: homeComponent
        HomeScreen {
            width: 900
            height: 720
            currentProxyCard: card
        }
    }

    Component {
        id: buttonComponent
        ConnectButton {}
    }

    function init() {
        setStore({})
        card.clearCalls()
    }

    function cleanup() {
        LocaleStore.changeLocalization(AppEnums.LocaleEnum.en)
    }

    function test_button_data() {
        return [
            { tag: "on en", state: StateProxy.StateProxy.on, ru: false, title: "OFF", subtitle: "DISABLE" },
            { tag: "on ru", state: StateProxy.StateProxy.on, ru: true, title: "OFF", subtitle: "ОТКЛЮЧИТЬ" },
            { tag: "off en", state: StateProxy.StateProxy.off, ru: false, title: "ON", subtitle: "ENABLE" },
            { tag: "off ru", state: StateProxy.StateProxy.off, ru: true, title: "ON", subtitle: "ВКЛЮЧИТЬ" },
            { tag: "disabled en", state: StateProxy.StateProxy.disabled, ru: false, title: "ON", subtitle: "ENABLE" },
            { tag: "disabled ru", state: StateProxy.StateProxy.disabled, ru: true, title: "ON", subtitle: "ВКЛЮЧИТЬ" },
            { tag: "pending en", state: StateProxy.StateProxy.pending, ru: false, title: "", subtitle: "" },
            { tag: "pending ru", state: StateProxy.StateProxy.pending, ru: true, title: "", subtitle: "" },
        ]
    }

    // Every state shows its texts, takes exactly one call per tap (the store
    // decides), and spins only while pending.
    function test_button(data) {
        LocaleStore.changeLocalization(data.ru ? AppEnums.LocaleEnum.ru : AppEnums.LocaleEnum.en)
        tryCompare(Tr, "language", data.ru ? "ru" : "en")
        let taps = 0
        const button = createTemporaryObject(buttonComponent, this, { connectState: data.state, tapAction: () => taps++ })
        const pending = data.state === StateProxy.StateProxy.pending
        compare(findChild(button, "connectButtonSpinner").visible, pending)
        compare(findChild(button, "connectButtonTexts").visible, !pending)
        compare(findChild(button, "connectButtonTitle").text, data.title)
        compare(findChild(button, "connectButtonSubtitle").text, data.subtitle)
        compare(findChild(button, "connectButtonGlow").visible, data.state !== StateProxy.StateProxy.disabled)
        compare(findChild(button, "connectButtonShadow").visible, data.state !== StateProxy.StateProxy.disabled)
        compare(button.width, 160)
        compare(button.height, 160)
        mouseClick(button, 80, 80)
        compare(taps, 1)
        mouseClick(button, 4, 4)  // a corner, outside the circle
        compare(taps, 1)
    }

    function test_theButtonFollowsTheStoreAndTapsIt() {
        const home = createTemporaryObject(homeComponent, this)
        const button = findChild(home, "connectButton")
        for (const state of ["off", "pending", "on", "disabled"]) {
            setStore({ state: state })
            compare(button.connectState, StateProxy.StateProxy[state])
            compare(findChild(button, "connectButtonSpinner").visible, state === "pending")
            mouseClick(button)
        }
        compare(taps(), 4)
        setStore({ state: "off" })
        compare(findChild(button, "connectButtonTitle").text, "ON")
    }

    function test_theAddressBlockKeepsItsHeightWhileLoading() {
        setStore({ isInitProxy: true, displayedIp: "203.0.113.7" })
        const home = createTemporaryObject(homeComponent, this)
        const block = findChild(home, "showIpWidget")
        compare(block.height, 65)
        compare(findChild(home, "displayedIpText").visible, false)
        verify(findChild(home, "connectButton").visible)
        setStore({ displayedIp: "203.0.113.7" })
        compare(findChild(home, "displayedIpText").text, "203.0.113.7")
        verify(findChild(home, "displayedIpText").visible)
    }

    function test_withoutAnAddressADashAndNoCountryLine() {
        const home = createTemporaryObject(homeComponent, this)
        compare(findChild(home, "yourIpLabel").text, "Your IP")
        compare(findChild(home, "displayedIpText").text, "—")
        compare(findChild(home, "displayedCountry").visible, false)
        setStore({ displayedCountryCode: "DE" })
        verify(findChild(home, "displayedCountry").visible)
    }

    function test_theColumnIsCentredAndTheCardUnderTheButton() {
        const home = createTemporaryObject(homeComponent, this)
        const column = findChild(home, "homeColumn")
        compare(column.width, 376)
        compare(column.x, (900 - 376) / 2)
        const button = findChild(home, "connectButton")
        const card = findChild(home, "currentProxyWidget")
        verify(card.y >= button.y + button.height + 20)
        compare(findChild(home, "debugView").height, 0)  // the developer switch is off
        compare(card.y, button.y + button.height + 20)
    }
}
