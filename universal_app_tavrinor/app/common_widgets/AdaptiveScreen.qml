import QtQuick
import Tavrinor

// Shows `desktop` on the desktop form factor, else `phone`.
Loader {
    id: root
    objectName: "adaptiveScreen"

    property Component desktop: null
    property Component phone: null

    sourceComponent: Adaptive.isDesktop ? desktop : phone
}
