import QtQuick
import Tavrinor

// `count` placeholders (10 unless told) of one height, 10 px apart.
Column {
    id: root
    objectName: "shimmerList"

    property int count: 10
    property real boxHeight: 66

    Repeater {
        model: root.count

        Item {
            width: root.width
            height: shimmer.implicitHeight + 10

            ShimmerWidget {
                id: shimmer
                width: parent.width
                boxHeight: root.boxHeight
            }
        }
    }
}
