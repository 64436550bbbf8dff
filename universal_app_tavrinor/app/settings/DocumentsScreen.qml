import QtQuick
import Tavrinor

// "/information": one of the service's legal documents (the privacy policy
// for "policy", the user agreement for any other key) under its title, or,
// without a key, the plain description; "Back" closes it. A document shows a
// spinner until it has arrived and follows a later fetch; its inline styles
// are removed so it reads in the application's colours, and its links open
// only through the main service's scheme allow-list.
RoutePage {
    id: page
    objectName: "documentsScreen"
    required property string title
    required property string description
    required property var contentKey

    readonly property bool hasDocument: contentKey !== undefined && contentKey !== null
    readonly property string document: !hasDocument ? ""
                                     : contentKey === "policy" ? DirectoryStore.policyContent
                                                               : DirectoryStore.agreementContent

    Rectangle {
        anchors.fill: parent
        color: AppTheme.pageBackground
    }

    AppText {
        id: heading
        objectName: "documentTitle"
        anchors.top: parent.top
        anchors.topMargin: 24
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textStyle: AppTheme.textScheme.compact24Bold
        text: page.title
    }

    CustomScrollBar {
        anchors.top: heading.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        padding: 4
        flickable: scroller

        Flickable {
            id: scroller
            objectName: "documentScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                x: 40
                width: scroller.width - 80
                spacing: 24

                AppText {
                    objectName: "documentDescription"
                    visible: !page.hasDocument
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.WordWrap
                    text: page.description
                }

                Item {
                    objectName: "documentLoading"
                    visible: page.hasDocument && page.document.length === 0
                    width: parent.width
                    height: visible ? Math.max(120, scroller.height - 120) : 0

                    LoadingIndicator {
                        anchors.centerIn: parent
                        size: 32
                    }
                }

                AppText {
                    objectName: "documentBody"
                    visible: page.hasDocument && page.document.length > 0
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.RichText
                    // Each line as tall as its own font: the style's fixed
                    // line would squash the document's headings and cut
                    // their tops.
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1
                    text: visible ? DocumentHtml.documentHtml(page.document) : ""
                    linkColor: AppTheme.accent
                    onLinkActivated: function (link) { DocumentHtml.openLink(link) }

                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.NoButton
                        cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                }

                DefaultTextButtonWidget {
                    objectName: "documentBackButton"
                    width: Math.min(376, parent.width)
                    anchors.horizontalCenter: parent.horizontalCenter
                    type: WidgetEnums.ButtonType.primary
                    text: Tr.documentsBack
                    tapAction: function () { NavigationService.pop() }
                }
            }
        }
    }
}
