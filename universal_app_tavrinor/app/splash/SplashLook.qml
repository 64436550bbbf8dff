import QtQuick
import Tavrinor

// The splash's look: the page frame's background picture with the logo in
// the middle. The start-up shows it with the bare logo from the first frame
// on (no service exists yet); the splash page with the tappable one.
MainScaffoldScreen {
    id: look
    objectName: "splashLook"

    property Component logo: Component {
        LogoImage {
            logoWidth: 275
        }
    }

    showBackground: true
    bottomActionLocation: "centerFloat"
    body: Item {
        Loader {
            anchors.centerIn: parent
            sourceComponent: look.logo
        }
    }
}
