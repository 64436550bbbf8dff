import QtQuick
import Tavrinor

// A centred paragraph of our own texts with underlined links: `pieces` is a
// list of { text } and { text, link } (link: a key handed to `linkAction`,
// never a URL). The texts are escaped, so they show as written.
AppText {
    id: root
    objectName: "linkParagraph"

    property var pieces: []
    property var linkAction: null

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                           .replace(/"/g, "&quot;").replace(/\n/g, "<br>")
    }

    textFormat: Text.RichText
    wrapMode: Text.WordWrap
    horizontalAlignment: Text.AlignHCenter
    color: AppTheme.secondaryText
    linkColor: AppTheme.secondaryText
    text: pieces.map(piece => piece.link
                     ? "<a href=\"" + escaped(piece.link) + "\" style=\"color: " + root.linkColor + "; text-decoration: underline\">"
                       + escaped(piece.text) + "</a>"
                     : escaped(piece.text)).join("").replace(/ {2}/g, " &nbsp;")
    onLinkActivated: function (link) {
        if (typeof root.linkAction === "function")
            root.linkAction(link)
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: root.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
