import QtQuick
import Tavrinor

// The content of the host's window: the splash's look while the start-up
// sequence runs (so the first frame already shows it), then the application
// root, or the start-up error view when the sequence failed.
Item {
    id: shell
    anchors.fill: parent

    SplashPlaceholder {
        anchors.fill: parent
        visible: AppStartup.status === AppStartup.Starting
    }

    Loader {
        objectName: "restartWrapper"
        anchors.fill: parent
        active: AppStartup.status === AppStartup.Running
        sourceComponent: Tavrinor {
            environment: "prod"
        }
    }

    Loader {
        anchors.fill: parent
        active: AppStartup.status === AppStartup.Failed
        sourceComponent: StartupErrorView {}
    }
}
