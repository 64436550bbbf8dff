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
        id: entry
        required property int index
        required property var modelData
        width: ListView.view.width

        FAQCellWidget {
            width: parent.width
            item: entry.modelData
            roundTop: root.roundEnds && entry.index === 0
            roundBottom: root.roundEnds && entry.index === root.items.length - 1
        }
        Divider {
            visible: entry.index < root.items.length - 1
            color: AppTheme.black
        }
    }
}
