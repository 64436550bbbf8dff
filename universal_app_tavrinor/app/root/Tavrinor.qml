import QtQuick
import Tavrinor

// The application root. The application-wide stores are the singletons
// LocaleStore, DebugStore and DirectoryStore; the first screen is the splash.
Item {
    id: root
    readonly property string title: "Tavrinor"
    property string environment: "prod"
    readonly property string locale: LocaleStore.selectLocalization

    SplashPlaceholder {
        objectName: "splashScreen"
        anchors.fill: parent
    }

    Component.onCompleted: AppStartup.rootBuilt()
}
