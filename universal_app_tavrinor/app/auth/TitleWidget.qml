import QtQuick
import Tavrinor

// The title of a sign-in view, centred, with an optional grey subtitle.
Column {
    id: root
    objectName: "titleWidget"

    property string title
    property string subtitle

    spacing: 8

    AppText {
        objectName: "titleText"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textStyle: AppTheme.textScheme.compact24Bold
        text: root.title
    }

    AppText {
        objectName: "subtitleText"
        width: root.width
        visible: root.subtitle.length > 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: AppTheme.secondaryText
        text: root.subtitle
    }
}
