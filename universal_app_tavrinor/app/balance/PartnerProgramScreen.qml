import QtQuick
import Tavrinor

// Stands for PartnerProgramScreen until its screen arrives.
RoutePage {
    objectName: "partnerProgramScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "PartnerProgramScreen"
    }
}
