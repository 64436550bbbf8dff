import QtQuick
import Tavrinor

// The root of every page a navigator shows: where it stands, and the scope
// its stores come from (routeScope.get("ProxyStore")).
Item {
    property string matchedLocation
    property var routeScope: null
}
