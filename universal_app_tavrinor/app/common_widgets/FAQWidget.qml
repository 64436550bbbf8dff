import QtQuick
import Tavrinor

// The list of questions, separated by black lines; with `roundEnds` the
// first cell is rounded on top and the last at the bottom. `items` is an
// array of entries or a list model with the entries' roles (titleQustion,
// titleAnswer).
ListView {
    id: root
    objectName: "faqList"

    property var items: []
    property bool roundEnds: false

    readonly property bool isArray: Array.isArray(items)
    readonly property int itemCount: isArray ? items.length : (items ? items.count : 0)

    model: items
    clip: true
    spacing: 0

    delegate: Column {
        width: ListView.view.width

        FAQCellWidget {
            width: parent.width
            item: root.isArray ? modelData : model
            roundTop: root.roundEnds && index === 0
            roundBottom: root.roundEnds && index === root.itemCount - 1
        }
        Divider {
            visible: index < root.itemCount - 1
            color: AppTheme.black
        }
    }
}
