import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

TestCase {
    name: "RouteNavigator"
    width: 890
    height: 625
    when: windowShown
    visible: true

    // A source as the router's adapter is one: the items of the stack, a
    // change, and the key of a popped item after the change.
    Component {
        id: sourceComponent
        QtObject {
            property var list: []
            signal itemsChanged()
            signal popped(string key)
            function items(navigatorKey) { return list }
            function show(items) {
                list = items
                itemsChanged()
            }
        }
    }

    Component {
        id: navigatorComponent
        RouteNavigator {
            width: 890
            height: 625
            navigatorKey: "root"
        }
    }

    // A page as a screen clears its form: on `popped`, through the store its
    // (fake) route scope gives it.
    QtObject {
        id: formStore
        property int clears: 0
        function clearForm() { clears += 1 }
    }

    QtObject {
        id: fakeScope
        function get(name) { return name === "SettingsStore" ? formStore : null }
    }

    Component {
        id: formPageComponent
        RoutePage {
            routeScope: fakeScope
            onPopped: routeScope.get("SettingsStore").clearForm()
        }
    }

    Component {
        id: spyComponent
        SignalSpy { signalName: "popped" }
    }

    function page(key, type, properties) {
        return { key: key, type: type, properties: properties || {}, animated: false }
    }

    function makeNavigator(items) {
        const source = createTemporaryObject(sourceComponent, this, { list: items })
        const navigator = createTemporaryObject(navigatorComponent, this, { source: source })
        return { source: source, navigator: navigator }
    }

    function init() {
        formStore.clears = 0
    }

    function test_aPageRaisedPoppedClearsItsFormThroughItsScope() {
        const form = createTemporaryObject(formPageComponent, this)
        form.popped()
        compare(formStore.clears, 1)
    }

    function test_onlyThePoppedPageHearsItAndOnlyWhenThePopIsNamed() {
        const { source, navigator } = makeNavigator([page("page:1", "RoutePage"), page("page:2", "RoutePage"),
                                                     page("page:3", "RoutePage")])
        compare(navigator.depth, 3)
        const lower = createTemporaryObject(spyComponent, this, { target: navigator.get(0) })
        const middle = createTemporaryObject(spyComponent, this, { target: navigator.get(1) })
        const top = createTemporaryObject(spyComponent, this, { target: navigator.get(2) })

        source.show([page("page:1", "RoutePage"), page("page:2", "RoutePage")])
        source.popped("page:3")
        compare(top.count, 1)
        compare(middle.count, 0)
        compare(lower.count, 0)

        // A replaced stack names no pop: the pages that go hear nothing.
        source.show([page("page:4", "RoutePage")])
        compare(middle.count, 0)
        compare(lower.count, 0)
        // A key this navigator does not hold, or held before the last change, is not its page.
        source.popped("page:9")
        source.popped("page:3")
        compare(top.count, 1)
    }

    function test_anExtraReachesItsPropertyAndUnknownNamesAreLeftOut() {
        TestControl.clearLog()
        const { navigator } = makeNavigator([page("page:1", "ResultCheckProxyScreen", {
            matchedLocation: "/check_proxy/result_check_proxy", withState: true, notAProperty: 3 })])
        compare(navigator.currentItem.objectName, "resultCheckProxyScreen")
        compare(navigator.currentItem.withState, true)
        compare(navigator.currentItem.matchedLocation, "/check_proxy/result_check_proxy")
        verify(TestControl.logged('ResultCheckProxyScreen has no property "notAProperty"'))
    }

    function test_aPageWithoutARequiredPropertyShowsTheErrorPage() {
        const { navigator } = makeNavigator([page("page:1", "ActionProxyScreen", {
            matchedLocation: "/my_proxy/action", action: 1 })])
        compare(navigator.depth, 1)
        compare(navigator.currentItem.objectName, "routerErrorPage")
        compare(navigator.currentItem.location, "/my_proxy/action")
    }
}
