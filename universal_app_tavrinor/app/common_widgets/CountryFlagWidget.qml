import QtQuick
import Tavrinor

// The 4:3 flag of a country code; a code without a flag gives an empty box.
ImageBuilder {
    id: root
    objectName: "countryFlag"

    property string code

    width: 16
    height: 12
    fillMode: Image.Stretch
    // A few flags carry detailed coats of arms that take a while to draw.
    asynchronous: true
    source: code.length > 0 ? "assets/flags/" + code.toLowerCase() + ".svg" : ""
    errorComponent: Item {}
}
