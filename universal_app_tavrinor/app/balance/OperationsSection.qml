import QtQuick
import Tavrinor

// The operations when there are any, else the notice that there are none.
Item {
    id: root
    objectName: "operationsSection"

    property BalanceStore store: null
    readonly property bool hasOperations: store !== null && store.operations.count > 0

    OperationsListWidget {
        anchors.fill: parent
        visible: root.hasOperations
        store: root.store
    }

    // The empty state: a warning-yellow notice box.
    Rectangle {
        objectName: "noOperationsNotice"
        visible: !root.hasOperations
        width: parent.width
        height: noticeColumn.implicitHeight + 32
        radius: 14
        color: AppTheme.withAlpha(AppTheme.warning, 0.2)

        Column {
            id: noticeColumn
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 6

            AppText {
                objectName: "noOperationsTitle"
                width: parent.width
                text: Tr.balanceNoOperations
                textStyle: AppTheme.textScheme.body16SemiBold
                color: AppTheme.warning
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "noOperationsText"
                width: parent.width
                text: Tr.balanceNoOperationsText
                textStyle: AppTheme.textScheme.body14Regular
                color: AppTheme.white
                wrapMode: Text.Wrap
            }
        }
    }
}
