import QtQuick
import TavrinorHostFixture

Rectangle {
    property string probeText: probe.greeting
    anchors.fill: parent
    color: "#1f4e79"

    FixtureProbe {
        id: probe
    }

    Text {
        anchors.centerIn: parent
        color: "white"
        text: probe.greeting
    }
}
