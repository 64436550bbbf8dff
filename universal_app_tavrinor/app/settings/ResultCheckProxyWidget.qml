import QtQuick
import Tavrinor

// One proxy check result, a card in two halves: the host, its port chip and
// the protocol chip; below, "Invalid" in red, or the check time and the
// anonymity. A delegate over the settings store's result rows.
Item {
    id: root
    objectName: "resultCheckProxyWidget"

    required property string host
    required property var port
    required property bool valid
    required property string checkTime
    required property int anonymity
    required property string protocolChip

    implicitWidth: 360
    implicitHeight: card.height

    Rectangle {
        id: card
        width: parent.width
        height: column.height
        radius: 14
        color: AppTheme.card

        Column {
            id: column
            width: parent.width

            Item {
                width: parent.width
                height: 56

                AppText {
                    id: hostText
                    objectName: "resultHost"
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.host
                    textStyle: AppTheme.textScheme.body18Bold
                }
                Rectangle {
                    objectName: "resultPortChip"
                    anchors.left: hostText.right
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: portText.implicitWidth + 16
                    height: 22
                    radius: 11
                    color: AppTheme.raised
                    AppText {
                        id: portText
                        anchors.centerIn: parent
                        text: String(root.port)
                        textStyle: AppTheme.textScheme.compact12Regular
                    }
                }
                Rectangle {
                    objectName: "resultProtocolChip"
                    visible: root.protocolChip !== ""
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: chipText.implicitWidth + 16
                    height: 22
                    radius: 11
                    color: AppTheme.accent
                    AppText {
                        id: chipText
                        anchors.centerIn: parent
                        text: root.protocolChip
                        color: AppTheme.black
                        textStyle: AppTheme.textScheme.compact12SemiBold
                    }
                }
            }

            Divider { width: parent.width }

            Item {
                width: parent.width
                height: root.valid ? validRows.height + 32 : 52

                AppText {
                    objectName: "resultInvalid"
                    visible: !root.valid
                    anchors.centerIn: parent
                    text: Tr.checkResultInvalidLabel
                    color: AppTheme.destructive
                    textStyle: AppTheme.textScheme.body14Medium
                }
                Column {
                    id: validRows
                    visible: root.valid
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 16

                    Item {
                        width: parent.width
                        height: timeValue.implicitHeight
                        AppText {
                            text: Tr.checkResultCheckTime
                            color: AppTheme.secondaryText
                            textStyle: AppTheme.textScheme.body14Regular
                        }
                        AppText {
                            id: timeValue
                            objectName: "resultCheckTime"
                            anchors.right: parent.right
                            text: (Tr.language, Tr.checkResultSeconds(root.checkTime))
                            textStyle: AppTheme.textScheme.body14Medium
                        }
                    }
                    Item {
                        width: parent.width
                        height: anonymityValue.implicitHeight
                        AppText {
                            text: Tr.checkResultAnonymity
                            color: AppTheme.secondaryText
                            textStyle: AppTheme.textScheme.body14Regular
                        }
                        AppText {
                            id: anonymityValue
                            objectName: "resultAnonymity"
                            anchors.right: parent.right
                            text: EnumTitles.anonymityLevels[root.anonymity] || ""
                            textStyle: AppTheme.textScheme.body14Medium
                        }
                    }
                }
            }
        }
    }
}
