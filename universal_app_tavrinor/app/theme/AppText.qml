import QtQuick
import Tavrinor

// Text in one of the theme's styles: its font, and its line box drawn at the
// style's fixed height. White plain text unless told otherwise.
Text {
    property TextStyle textStyle: AppTheme.textScheme.body14Regular

    font: textStyle.font
    lineHeightMode: Text.FixedHeight
    lineHeight: textStyle.lineHeight
    color: AppTheme.white
    textFormat: Text.PlainText
}
