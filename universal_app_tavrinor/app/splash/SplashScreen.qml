import QtQuick
import Tavrinor

// "/splash": the logo in the middle of the page while the splash store finds
// where to go; its messages appear over it.
RoutePage {
    id: page
    objectName: "splashScreen"

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: true
        bottomActionLocation: "centerFloat"
        body: Item {
            LogoWidget {
                anchors.centerIn: parent
                logoWidth: 275
            }
        }
    }
}
