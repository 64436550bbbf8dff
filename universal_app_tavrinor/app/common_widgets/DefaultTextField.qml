import QtQuick
import QtQuick.Controls.Basic
import Tavrinor

// The one text input of the interface: an optional label, a rounded box with
// the input (and a prefix and a suffix), an optional counter and error text.
// `controller` is the store's TextFieldState: the field shows and writes its
// text and focus and never owns it. The decisions are TextFieldBehaviour's.
Item {
    id: root
    objectName: "defaultTextField"

    property TextFieldState controller: null
    property string label
    property TextStyle labelStyle: null
    property string hintText
    property Component hintComponent: null
    property string errorText
    property bool obscure: false
    // The box's height; with autoHeight the box takes its content's height.
    property real fieldHeight: 44
    property bool autoHeight: false
    // 0: unlimited.
    property int maxLines: 0
    property int minLines: 0
    // 0: none.
    property int maximumLength: 0
    property bool showCounter: false
    property int inputMethodHints: Qt.ImhNone
    property int textAlignment: Qt.AlignLeft
    property list<TextInputFormatter> inputFormatters
    property var changeAction: null
    property var submitAction: null
    property bool unfocusOnTapOutside: false
    property bool showBorder: true
    property color backgroundColor: AppTheme.card
    property real borderRadius: 8
    // {left, top, right, bottom}; computed when null.
    property var contentPadding: null
    property Component prefixComponent: null
    property string suffixIconPath
    property var suffixTapAction: null
    property Component suffixComponent: null
    property real iconSize: 14
    property TextStyle textStyle: null

    readonly property alias behaviour: behaviour
    readonly property Item input: behaviour.input

    implicitWidth: 300
    implicitHeight: column.implicitHeight

    TextFieldBehaviour {
        id: behaviour
        state: root.controller
        input: inputLoader.item ? inputLoader.item.input : null
        tapRegion: box
        inputFormatters: root.inputFormatters
        obscure: root.obscure
        errorText: root.errorText
        maximumLength: root.maximumLength
        maxLines: root.maxLines
        enabled: root.enabled
        hasPrefix: root.prefixComponent !== null
        suffixIconPath: root.suffixIconPath
        hasSuffixWidget: root.suffixComponent !== null
        unfocusOnTapOutside: root.unfocusOnTapOutside
        onEdited: function (text) {
            if (typeof root.changeAction === "function")
                root.changeAction(text)
        }
    }

    readonly property var _padding: root.contentPadding || {
        left: behaviour.leftPadding, top: 0, right: behaviour.rightPadding, bottom: behaviour.bottomPadding
    }
    readonly property TextStyle _baseStyle: root.textStyle || AppTheme.textScheme.compact14Regular
    readonly property font _font: Qt.font({
        family: _baseStyle.font.family,
        pixelSize: root.textStyle ? _baseStyle.font.pixelSize : behaviour.textPixelSize,
        weight: root.textStyle ? _baseStyle.font.weight : behaviour.textWeight
    })

    FontMetrics {
        id: metrics
        font: root._font
    }

    Column {
        id: column
        width: root.width

        AppText {
            objectName: "fieldLabel"
            visible: root.label !== ""
            width: parent.width
            text: root.label
            textStyle: root.labelStyle || AppTheme.textScheme.compact16SemiBold
            color: AppTheme.white
        }
        Item { visible: root.label !== ""; width: 1; height: 8 }

        Rectangle {
            id: box
            objectName: "fieldBox"
            width: parent.width
            height: root.autoHeight ? Math.max(content.implicitHeight, 1) : root.fieldHeight
            color: root.backgroundColor
            radius: root.borderRadius
            border.width: root.showBorder ? 1 : 0
            border.color: behaviour.borderColor

            // The prefix, the input (with the counter under it) and the suffix.
            Item {
                id: content
                anchors.fill: parent
                implicitHeight: Math.max(inputColumn.implicitHeight, suffixLoader.implicitHeight)

                Loader {
                    id: prefixLoader
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: root.prefixComponent
                }

                Item {
                    id: inputColumn
                    x: prefixLoader.width
                    width: content.width - prefixLoader.width - suffixLoader.width
                    height: parent.height
                    implicitHeight: inputLoader.implicitHeight + (counter.visible ? counter.height + 8 : 0)

                    Loader {
                        id: inputLoader
                        width: parent.width
                        height: parent.height - (counter.visible ? counter.height + 8 : 0)
                        sourceComponent: behaviour.singleLine ? lineInput : areaInput
                    }

                    AppText {
                        id: counter
                        objectName: "fieldCounter"
                        visible: root.showCounter
                        y: inputLoader.height
                        width: parent.width - root._padding.right
                        horizontalAlignment: Text.AlignRight
                        text: behaviour.counterText
                        textStyle: AppTheme.textScheme.compact12Regular
                        color: AppTheme.placeholderText
                    }
                }

                Loader {
                    id: suffixLoader
                    objectName: "fieldSuffix"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: behaviour.suffix === TextFieldBehaviour.Suffix.eye
                                     || behaviour.suffix === TextFieldBehaviour.Suffix.icon ? suffixIcon
                                   : behaviour.suffix === TextFieldBehaviour.Suffix.widget ? suffixWidget : null
                }
            }
        }

        Item { visible: root.errorText !== ""; width: 1; height: 8 }
        AppText {
            objectName: "fieldError"
            visible: root.errorText !== ""
            x: 10
            width: parent.width - 10
            text: root.errorText
            textStyle: AppTheme.textScheme.compact12Regular
            color: AppTheme.error
            wrapMode: Text.Wrap
        }
    }

    // Inside the input, over its text area; shown while there is no text.
    Component {
        id: hintOverlay
        Item {
            readonly property Item target: parent ? parent.parent : null
            x: root._padding.left
            y: root._padding.top
            width: target ? target.width - root._padding.left - root._padding.right : 0
            height: target ? target.height - root._padding.top - root._padding.bottom : 0
            visible: target !== null && target.text === "" && target.preeditText === ""

            Loader {
                anchors.fill: parent
                sourceComponent: root.hintComponent || hintText
            }
            Component {
                id: hintText
                AppText {
                    objectName: "fieldHint"
                    text: root.hintText
                    font: root._font
                    color: AppTheme.secondaryText
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: root.textAlignment
                    elide: Text.ElideRight
                }
            }
        }
    }

    Component {
        id: cursor
        Rectangle {
            width: 2
            color: AppTheme.accent
            visible: parent.cursorVisible
        }
    }

    Component {
        id: lineInput
        TextField {
            id: field
            objectName: "fieldInput"
            readonly property Item input: field
            background: null
            leftPadding: root._padding.left
            rightPadding: root._padding.right
            topPadding: root._padding.top
            bottomPadding: root._padding.bottom
            implicitHeight: Math.max(metrics.height, root.minLines * metrics.height) + topPadding + bottomPadding
            verticalAlignment: TextInput.AlignVCenter
            horizontalAlignment: root.textAlignment
            echoMode: behaviour.obscured ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            maximumLength: root.maximumLength > 0 ? root.maximumLength : 32767
            inputMethodHints: root.inputMethodHints | Qt.ImhNoPredictiveText
            font: root._font
            color: behaviour.textColor
            selectByMouse: true
            cursorDelegate: cursor
            onAccepted: {
                if (typeof root.submitAction === "function")
                    root.submitAction(text)
            }
            Loader {
                anchors.fill: parent
                sourceComponent: hintOverlay
            }
        }
    }

    Component {
        id: areaInput
        ScrollView {
            id: scroll
            readonly property Item input: area
            readonly property real lineHeight: metrics.height
            // Between the minimum and the maximum lines; scrolls beyond.
            implicitHeight: Math.min(Math.max(area.contentHeight, Math.max(1, root.minLines) * lineHeight),
                                     root.maxLines > 0 ? root.maxLines * lineHeight : Infinity)
                            + area.topPadding + area.bottomPadding
            clip: true

            TextArea {
                id: area
                objectName: "fieldInput"
                background: null
                leftPadding: root._padding.left
                rightPadding: root._padding.right
                // Several lines keep some room from the border.
                topPadding: root._padding.top + 10
                bottomPadding: root._padding.bottom + 10
                verticalAlignment: TextEdit.AlignVCenter
                horizontalAlignment: root.textAlignment
                wrapMode: TextEdit.Wrap
                inputMethodHints: root.inputMethodHints | Qt.ImhMultiLine | Qt.ImhNoPredictiveText
                font: root._font
                color: behaviour.textColor
                selectByMouse: true
                cursorDelegate: cursor
                textFormat: TextEdit.PlainText

                Loader {
                    anchors.fill: parent
                    sourceComponent: hintOverlay
                }
            }
        }
    }

    Component {
        id: suffixIcon
        CustomInkWell {
            objectName: "fieldSuffixIcon"
            width: root.iconSize + 20
            height: root.iconSize + 20
            tapAction: behaviour.suffix === TextFieldBehaviour.Suffix.eye || typeof root.suffixTapAction === "function"
                       ? function () {
                           if (behaviour.tapSuffix(typeof root.suffixTapAction === "function"))
                               root.suffixTapAction()
                       }
                       : null

            ImageIcon {
                objectName: "fieldSuffixImage"
                x: 10
                y: 10
                path: behaviour.suffixIcon
                size: root.iconSize
                color: behaviour.suffixIconColor
            }
        }
    }

    Component {
        id: suffixWidget
        Item {
            implicitWidth: holder.implicitWidth + 20
            implicitHeight: holder.implicitHeight + 20
            Loader {
                id: holder
                x: 10
                y: 10
                sourceComponent: root.suffixComponent
            }
        }
    }
}
