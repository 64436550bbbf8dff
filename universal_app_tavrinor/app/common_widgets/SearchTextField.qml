import QtQuick
import Tavrinor

// The search box of the lists: no border, a centred hint with a magnifier,
// and while there is text the clear icon, whose tap calls `clearAction`
// (the caller clears the text; the field does not).
DefaultTextField {
    id: root
    objectName: "searchTextField"

    property var clearAction: null

    hintText: Tr.findProxy
    maxLines: 1
    showBorder: false
    borderRadius: 8
    iconSize: 14
    suffixIconPath: behaviour.searchSuffixIcon(controller ? controller.text : "")
    suffixTapAction: function () {
        if (typeof root.clearAction === "function")
            root.clearAction()
    }
    hintComponent: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8
            AppText {
                objectName: "searchHint"
                anchors.verticalCenter: parent.verticalCenter
                text: root.hintText
                textStyle: AppTheme.textScheme.compact14Regular
                color: AppTheme.secondaryText
            }
            ImageIcon {
                anchors.verticalCenter: parent.verticalCenter
                path: "assets/icons/loupe.svg"
                size: 16
                color: AppTheme.muted
            }
        }
    }
}
