import QtQuick
import Tavrinor

// The root of every page a navigator shows: where it stands, and the scope
// its stores come from (routeScope.get("ProxyStore")). `popped` says the page
// was left by a pop (back), not by a tab switch or a replaced stack: where
// a page clears its form state (onPopped: store.clearForm()).
Item {
    property string matchedLocation
    property var routeScope: null

    signal popped()
}
