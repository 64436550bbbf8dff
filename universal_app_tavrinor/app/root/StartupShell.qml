import QtQuick
import Tavrinor

// The content of the host's window: the splash's look from the first frame
// on, while the start-up sequence runs and until the application root shows
// its first page (the splash page, which looks the same), then the root, or
// the start-up error view when the sequence failed.
Item {
    id: shell
    anchors.fill: parent

    // The root is loaded by its file, not named here: naming it would have
    // the engine load every page and toolkit module it uses before the
    // first frame, which shows only the splash's look.
    readonly property Item root: rootLoader.item as Item

    SplashLook {
        anchors.fill: parent
        visible: AppStartup.status === AppStartup.Starting
                 || (AppStartup.status === AppStartup.Running && !(shell.root && shell.root.showsPage))
    }

    Loader {
        id: rootLoader
        objectName: "restartWrapper"
        anchors.fill: parent
        active: AppStartup.status === AppStartup.Running
        source: "Tavrinor.qml"  // its environment is "prod"
    }

    Loader {
        anchors.fill: parent
        active: AppStartup.status === AppStartup.Failed
        sourceComponent: StartupErrorView {}
    }
}
