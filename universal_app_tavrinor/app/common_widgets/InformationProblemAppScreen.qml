import QtQuick
import Tavrinor

// A full page on the background picture with one information card, as the
// router shows it for a problem (no connection) with its title and text.
RoutePage {
    id: root
    objectName: "informationProblemAppScreen"

    required property string title
    required property string description

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    Image {
        anchors.fill: parent
        source: "qrc:/qt/qml/Tavrinor/assets/images/background_desktop.png"
        fillMode: Image.PreserveAspectCrop
    }

    InformationStateWidget {
        anchors.centerIn: parent
        width: Math.min(335, parent.width - 40)
        title: root.title
        description: root.description
        backgroundColor: AppTheme.card
    }
}
