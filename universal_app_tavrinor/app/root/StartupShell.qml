import QtQuick
import Tavrinor

// The content of the host's window: the application root once the start-up
// sequence has finished, the start-up error view when it failed.
Item {
    id: shell
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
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
