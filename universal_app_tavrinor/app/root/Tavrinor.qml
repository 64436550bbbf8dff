import QtQuick
import Tavrinor

// The application root. The application-wide stores are the singletons
// LocaleStore, DebugStore and DirectoryStore; the router's root navigator
// shows the current location ("/splash" first), with the sheets, dialogs and
// snack bars of the navigation service above it.
Item {
    id: root
    readonly property string title: "Tavrinor"
    property string environment: "prod"
    readonly property string locale: LocaleStore.selectLocalization

    RouteNavigator {
        objectName: "rootNavigator"
        anchors.fill: parent
        source: AppRouter
        navigatorKey: "root"
    }

    OverlayHost {}

    SnackBarHost {}
}
