import QtQuick
import Tavrinor

// Stands for InformationProblemAppScreen until its screen arrives: a problem page with a title and a description.
RoutePage {
    objectName: "informationProblemAppScreen"
    required property string title
    required property string description

    ScreenPlaceholder {
        anchors.fill: parent
        title: "InformationProblemAppScreen"
    }
}
