import QtQuick
import Tavrinor

// The application root. The application-wide stores are the singletons
// LocaleStore, DebugStore and DirectoryStore; the router's root navigator
// shows the current location ("/splash" first), with the sheets, dialogs and
// snack bars of the navigation service above it. The toolkit's controls take
// the light or the dark toolkit theme, as the stored theme flags ask.
ToolkitThemeScope {
    id: root
    readonly property string title: "Tavrinor"
    property string environment: "prod"
    readonly property string locale: LocaleStore.selectLocalization
    // Whether the root navigator shows a page yet.
    readonly property bool showsPage: navigator.depth > 0

    theme: LocaleStore.toolkitTheme

    RouteNavigator {
        id: navigator
        objectName: "rootNavigator"
        anchors.fill: parent
        source: AppRouter
        navigatorKey: "root"
    }

    OverlayHost {}

    SnackBarHost {}
}
