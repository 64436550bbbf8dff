import QtQuick
import Tavrinor

// "/feedback" (and "/faq/feedback"): a message to support with a subject
// chosen from four departments; it is sent as a support ticket. The form is
// the directory store's: a back navigation resets it, a switch to another
// sidebar entry keeps an unsent message for the next visit.
RoutePage {
    id: page
    objectName: "feedbackScreen"

    onPopped: DirectoryStore.resetFeedback()

    SettingsPageFrame {
        Flickable {
            id: scroller
            objectName: "feedbackScroll"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: sendButton.top
            contentWidth: width
            contentHeight: form.height + 40
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: form
                x: 20
                y: 20
                width: scroller.width - 40

                AppText {
                    objectName: "feedbackSubjectCaption"
                    text: Tr.feedbackSubjectCaption
                    textStyle: AppTheme.textScheme.compact16SemiBold
                }
                Item { width: 1; height: 8 }

                // The subject: a tap opens the department menu.
                Rectangle {
                    objectName: "feedbackSubjectBox"
                    width: parent.width
                    height: 52
                    radius: 8
                    color: AppTheme.card
                    border.width: 1
                    border.color: AppTheme.outline

                    CustomInkWell {
                        anchors.fill: parent
                        // Its children follow its size, not the other way round.
                        implicitWidth: 0
                        implicitHeight: 0
                        tapAction: function () { Adaptive.showAdaptivePanelBottomSheet("FeedbackSubjectSheet") }

                        AppText {
                            objectName: "feedbackSubjectTitle"
                            anchors.left: parent.left
                            anchors.leftMargin: 20
                            anchors.right: dots.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: EnumTitles.feedbackTitles[DirectoryStore.selectedFeedbackDepartment] || ""
                            textStyle: AppTheme.textScheme.body14Regular
                        }
                        ImageIcon {
                            id: dots
                            anchors.right: parent.right
                            anchors.rightMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            path: "assets/icons/dotsVertical.svg"
                            size: 20
                            color: AppTheme.white
                        }
                    }
                }
                Item { width: 1; height: 16 }

                DefaultTextField {
                    objectName: "feedbackMessageField"
                    width: parent.width
                    label: Tr.feedbackMessageLabel
                    controller: DirectoryStore.feedbackController
                    autoHeight: true
                    minLines: 1
                    maxLines: 8
                    contentPadding: ({ left: 20, top: 14, right: 20, bottom: 14 })
                }
                Item { width: 1; height: 24 }

                AppText {
                    objectName: "feedbackHelp"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: Tr.feedbackHelp
                    textStyle: AppTheme.textScheme.body13Regular
                    color: AppTheme.secondaryText
                }
            }
        }

        DefaultTextButtonWidget {
            id: sendButton
            objectName: "feedbackSendButton"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            anchors.bottomMargin: 16
            type: WidgetEnums.ButtonType.primary
            text: Tr.feedbackSend
            isLoading: DirectoryStore.isLoadingCreateTicket
            tapAction: function () {
                const message = DirectoryStore.feedbackController.text
                if (message.length > 0)
                    DirectoryStore.startCreateTicket(message)
            }
        }
    }
}
