import QtQuick
import Tavrinor

// Stands for FAQScreen until its screen arrives.
RoutePage {
    objectName: "faqScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "FAQScreen"
    }
}
