import QtQuick
import Tavrinor

// The department of a new ticket: its caption and a bordered box with the
// store's department and the menu icon; a tap opens the department sheet,
// whose choice goes to the store. The widget hands itself to the sheet as its
// `source`: the sheet's properties cannot carry a function.
Column {
    id: root
    objectName: "departmentWidget"

    property TicketsStore store: null
    readonly property int department: store ? store.selectedDepartment : 0

    // The sheet's callback.
    function choose(department) {
        if (root.store)
            root.store.changeDepartment(department)
    }

    function openSheet() {
        Adaptive.showAdaptivePanelBottomSheet("DepartmentBottomSheet",
                                              { source: root, current: root.department, cancelText: Tr.ticketsCancel })
    }

    CreateTicketLabel {
        width: parent.width
        text: Tr.ticketsDepartment
    }

    Rectangle {
        objectName: "departmentBox"
        width: parent.width
        height: 52
        radius: 8
        color: AppTheme.card
        border.width: 1
        border.color: AppTheme.outline

        AppText {
            objectName: "departmentTitle"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 16 - 44
            text: EnumTitles.supportDepartments[root.department] || ""
            textStyle: AppTheme.textScheme.compact14Regular
            color: AppTheme.white
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        ImageIcon {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            path: "assets/icons/dotsVertical.svg"
            size: 20
            color: AppTheme.secondaryText
        }
        CustomInkWell {
            objectName: "departmentTap"
            anchors.fill: parent
            tapAction: root.openSheet
        }
    }
}
