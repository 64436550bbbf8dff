import QtQuick
import Tavrinor

// A question that opens to its answer (HTML from the backend). Starts
// collapsed. A tapped link goes to `linkAction`, which opens only the
// schemes the application allows.
Item {
    id: root
    objectName: "faqCell"

    property var item: ({})
    property bool roundTop: false
    property bool roundBottom: false
    property bool collapsed: true
    property var linkAction: function (link) { FaqLinks.open(link) }

    implicitWidth: 335
    // 14 above the question and 14 below the column: a collapsed cell keeps
    // 14 under its question, an open one 16 under its answer (with the
    // answer's own 2).
    implicitHeight: column.y + column.implicitHeight + 14

    RoundedBox {
        anchors.fill: parent
        color: AppTheme.card
        radiusTop: root.roundTop ? 14 : 0
        radiusBottom: root.roundBottom ? 14 : 0
    }

    Column {
        id: column
        x: 20
        y: 14
        width: root.width - 40

        CustomInkWell {
            objectName: "faqHeader"
            width: parent.width
            height: Math.max(question.implicitHeight, 16)
            tapAction: function () { root.collapsed = !root.collapsed }

            AppText {
                id: question
                objectName: "faqQuestion"
                width: parent.width - 36
                text: root.item.titleQustion || ""
                textStyle: AppTheme.textScheme.body15Medium
                color: AppTheme.secondaryText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            ImageIcon {
                objectName: "faqArrow"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                color: AppTheme.secondaryText
                path: root.collapsed ? "assets/icons/arrowDonw.svg" : "assets/icons/arrowTop.svg"
            }
        }

        Text {
            objectName: "faqAnswer"
            visible: !root.collapsed
            width: parent.width
            topPadding: 16
            bottomPadding: 16 - 14
            text: FaqLinks.answerHtml(root.item.titleAnswer || "")
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            color: AppTheme.white
            font.family: "Source Sans Pro"
            font.pixelSize: 13
            font.weight: Font.Normal
            linkColor: AppTheme.white
            onLinkActivated: link => root.linkAction(link)
        }
    }
}
