import QtQuick
import Tavrinor

// The password change: the new password typed twice (hidden behind each
// field's eye), "Apply", and the password rules. The form is the page's
// own and goes with it.
RoutePage {
    id: root
    objectName: "changePasswordScreen"

    readonly property SettingsStore store: routeScope ? routeScope.get("SettingsStore") : null
    readonly property alias form: form

    function errorText(error) {
        return error === ChangePasswordController.FieldError.passwordsDiffer ? Tr.passwordsDoNotMatch
             : error === ChangePasswordController.FieldError.invalidPassword ? Tr.authInvalidPassword : ""
    }

    ChangePasswordController {
        id: form
        store: root.store
    }

    LiquidGlassWidget {
        anchors.fill: parent
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        anchors.rightMargin: 20

        Flickable {
            width: parent.width
            height: parent.height
            contentHeight: column.height + 32
            clip: true

            Column {
                id: column
                x: 16
                y: 16
                width: Math.min(parent.width - 32, 480)

                Item {
                    width: 1
                    height: 24
                }

                DefaultTextField {
                    objectName: "newPasswordField"
                    width: parent.width
                    label: Tr.passwordNew
                    controller: form.firstField
                    obscure: true
                    errorText: root.errorText(form.firstError)
                }

                Item {
                    width: 1
                    height: 8
                }

                DefaultTextField {
                    objectName: "repeatPasswordField"
                    width: parent.width
                    label: Tr.passwordRepeat
                    controller: form.secondField
                    obscure: true
                    errorText: root.errorText(form.secondError)
                }

                Item {
                    width: 1
                    height: 24
                }

                // The forms on glass end in the accent button across their
                // width (as "Add" and "Send" do): the dark button of the
                // plain pages vanishes into the glass.
                DefaultTextButtonWidget {
                    objectName: "applyPasswordButton"
                    width: parent.width
                    type: WidgetEnums.ButtonType.primary
                    isLoading: form.busy
                    text: Tr.apply
                    tapAction: () => form.startApply()
                }

                Item {
                    width: 1
                    height: 32
                }

                AppText {
                    width: parent.width
                    text: Tr.passwordRequirementsTitle
                    textStyle: AppTheme.textScheme.body14Regular
                    color: AppTheme.secondaryText
                }

                Item {
                    width: 1
                    height: 16
                }

                AppText {
                    objectName: "passwordRequirements"
                    width: parent.width
                    text: Tr.passwordRequirements
                    textStyle: AppTheme.textScheme.body14Regular
                    color: AppTheme.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
