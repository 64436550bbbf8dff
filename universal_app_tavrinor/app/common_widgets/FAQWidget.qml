import QtQuick
import Tavrinor

// The list of questions, separated by black lines; with `roundEnds` the
// first cell is rounded on top and the last at the bottom.
ListView {
    id: root
    objectName: "faqList"

    property var items: []
    property bool roundEnds: false

    model: items
    clip: true
    spacing: 0

    delegate: Column {
        width: ListView.view.width

        FAQCellWidget {
            width: parent.width
            item: modelData
            roundTop: root.roundEnds && index === 0
            roundBottom: root.roundEnds && index === root.items.length - 1
        }
        Divider {
            visible: index < root.items.length - 1
            color: AppTheme.black
        }
    }
}
