import QtQuick
import Tavrinor

// The application's logo on the screens before sign-in. It stands where the
// tappable logo of the developer tools goes (five quick taps open the
// developer panel) and takes the same width property.
Item {
    id: root
    objectName: "entryLogo"

    property real logoWidth: 160

    implicitWidth: logoWidth
    implicitHeight: Math.round(logoWidth * 48 / 160)

    Text {
        anchors.centerIn: parent
        text: "Tavrinor"
        textFormat: Text.PlainText
        font.family: AppTheme.textScheme.display28ExtraBold.font.family
        font.weight: Font.ExtraBold
        font.pixelSize: Math.round(root.logoWidth / 5)
        color: "#fac637"
    }
}
