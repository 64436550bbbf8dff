import QtQuick
import Tavrinor

// Stands for FeedbackScreen until its screen arrives.
RoutePage {
    objectName: "feedbackScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "FeedbackScreen"
    }
}
