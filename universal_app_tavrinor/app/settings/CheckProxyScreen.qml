import QtQuick
import Tavrinor

// The proxy check page: the list field with its help text, the checker's
// features fixed above the Send button. Send and the pop go through the
// page's CheckProxyScreenState; the field is the settings store's.
RoutePage {
    id: page
    objectName: "checkProxyScreen"

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null

    CheckProxyScreenState {
        id: checkState
        store: page.store
    }

    onPopped: checkState.popped()

    CustomAppBar {
        id: bar
        objectName: "checkProxyAppBar"
        width: parent.width
        title: ({ text: Tr.settingsBloksCheckProxy })
        leading: ({ iconPath: "assets/icons/arrowleft.svg", text: "",
                    tapAction: function () { NavigationService.pop() } })
    }

    Flickable {
        id: flickable
        anchors.top: bar.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: features.top
        anchors.margins: 20
        contentWidth: width
        contentHeight: body.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: body
            width: flickable.width
            spacing: 16

            DefaultTextField {
                objectName: "checkProxyField"
                width: parent.width
                label: Tr.checkProxyListCaption
                controller: page.store ? page.store.checkProxyController : null
                autoHeight: true
                minLines: 1
                maxLines: 8
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
            }
            AppText {
                objectName: "checkProxyHelp"
                width: parent.width
                text: Tr.checkProxyHelp
                color: AppTheme.secondaryText
                wrapMode: Text.WordWrap
                textStyle: AppTheme.textScheme.body13Regular
            }
        }
    }

    Rectangle {
        id: features
        objectName: "checkProxyFeatures"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: sendButton.top
        anchors.margins: 20
        height: featuresText.implicitHeight + 32
        radius: 14
        color: AppTheme.card

        AppText {
            id: featuresText
            anchors.fill: parent
            anchors.margins: 16
            text: Tr.checkProxyFeatures
            color: AppTheme.white
            wrapMode: Text.WordWrap
            textStyle: AppTheme.textScheme.body14Regular
        }
    }

    DefaultTextButtonWidget {
        id: sendButton
        objectName: "checkProxySend"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        type: WidgetEnums.ButtonType.primary
        text: Tr.checkProxySend
        isLoading: page.store !== null && page.store.isLoadingCheckProxy
        tapAction: function () { checkState.send() }
    }
}
