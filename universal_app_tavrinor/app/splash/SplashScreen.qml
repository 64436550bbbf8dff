import QtQuick
import Tavrinor

// "/splash": the logo in the middle of the page while the splash store finds
// where to go; its messages appear over it.
RoutePage {
    id: page
    objectName: "splashScreen"

    SplashLook {
        anchors.fill: parent
        logo: Component {
            LogoWidget {
                logoWidth: 275
            }
        }
    }
}
