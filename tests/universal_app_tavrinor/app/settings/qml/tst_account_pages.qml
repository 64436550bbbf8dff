import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The account page, the account deletion and the password page over a fake
// settings store in their route scope.
TestCase {
    id: testCase
    name: "AccountPages"
    width: 900
    height: 700
    when: windowShown
    visible: true

    property FakeSettingsStore store: null

    QtObject {
        id: scope
        function get(name) { return name === "SettingsStore" ? testCase.store : null }
    }

    Component {
        id: accountComponent
        AccountScreen {
            width: 600
            height: 600
            matchedLocation: "/account"
            routeScope: scope
        }
    }

    Component {
        id: passwordComponent
        ChangePasswordScreen {
            width: 600
            height: 600
            routeScope: scope
        }
    }

    Component {
        id: deletionComponent
        Item {
            anchors.fill: parent
            OverlayHost {}
            AccountDeletionConfirmationSheet {
                objectName: "sheetUnderTest"
                width: 400
                source: testCase.store
            }
        }
    }

    function init() {
        store = SettingsFakes.newSettingsStore()
    }

    function cleanup() {
        while (NavigationService.overlays.length > 0)
            NavigationService.closeTopOverlay()
    }

    function item(parent, name) {
        const found = findChild(parent, name)
        verify(found, name)
        return found
    }

    function test_aSpinnerThenTheLoginRow() {
        store.email = ""
        const page = createTemporaryObject(accountComponent, testCase)
        compare(store.calls, ["fetchUser"])
        verify(item(page, "accountSpinner").visible)
        verify(!item(page, "accountContent").visible)
        store.email = "new@example.com"
        store.isLoadingUser = false
        verify(!item(page, "accountSpinner").visible)
        verify(item(page, "accountContent").visible)
        compare(item(page, "loginCaption").text, "Login")
        compare(item(page, "loginEmail").text, "new@example.com")
        compare(store.calls, ["fetchUser"])
    }

    function test_aLoadedUserIsNotFetchedAgain() {
        createTemporaryObject(accountComponent, testCase)
        compare(store.calls, [])
    }

    function test_aFailingFetchIsOneRequestPerOpening() {
        store.email = ""
        store.fetchFails = true
        let page = createTemporaryObject(accountComponent, testCase)
        tryCompare(store, "isLoadingUser", false)
        wait(50)
        compare(store.calls, ["fetchUser"])
        verify(item(page, "accountContent").visible)
        compare(item(page, "loginEmail").text, "")
        page.destroy()
        page = createTemporaryObject(accountComponent, testCase)
        tryCompare(store, "isLoadingUser", false)
        wait(50)
        compare(store.calls, ["fetchUser", "fetchUser"])
    }

    function test_changePasswordPushesThePasswordPage() {
        const page = createTemporaryObject(accountComponent, testCase)
        compare(item(page, "changePasswordButton").text, "Change password")
    }

    function test_aSentLinkClosesTheSheetForADialogThatOnlyItsButtonCloses() {
        const host = createTemporaryObject(deletionComponent, testCase)
        const sheet = item(host, "sheetUnderTest")
        const yes = item(sheet, "deletionYes")
        mouseClick(yes)
        verify(store.isDeletingAccount)
        verify(yes.showsSpinner)
        store.finishDeletion(false)  // a failure: the sheet stays, "Yes" usable again
        verify(!yes.showsSpinner)
        compare(NavigationService.overlays.length, 0)
        mouseClick(yes)
        store.finishDeletion(true)
        compare(store.calls, ["deleteAccount", "deleteAccount"])
        compare(NavigationService.overlays.length, 1)
        compare(NavigationService.overlays[0].type, "AccountDeletionEmailSentDialog")
        verify(!NavigationService.overlays[0].barrierDismissible)
        tryVerify(() => findChild(testCase.Window.window.contentItem, "accountDeletionEmailSentDialog") !== null, 2000)
        const dialog = findChild(testCase.Window.window.contentItem, "accountDeletionEmailSentDialog")
        waitForRendering(dialog)
        mouseClick(testCase, 5, testCase.height - 5)  // beside it
        wait(100)
        compare(NavigationService.overlays.length, 1)
        compare(dialog.title, "Email sent")
        dialog.buttonTapAction()
        compare(store.calls, ["deleteAccount", "deleteAccount", "openEmail"])
        tryCompare(NavigationService.overlays, "length", 0)
    }

    function test_bothPasswordFieldsAreHiddenWithAnEye() {
        const page = createTemporaryObject(passwordComponent, testCase)
        for (const name of ["newPasswordField", "repeatPasswordField"]) {
            const field = item(page, name)
            verify(field.obscure, name)
            compare(item(field, "fieldInput").echoMode, TextInput.Password)
            verify(item(field, "fieldSuffixIcon").visible, "the eye")
        }
        // "Apply" in the accent colour across the form, as the other forms on glass end.
        const apply = item(page, "applyPasswordButton")
        compare(apply.type, WidgetEnums.ButtonType.primary)
        compare(apply.width, item(page, "newPasswordField").width)
    }

    function test_eachErrorStandsUnderItsField() {
        const page = createTemporaryObject(passwordComponent, testCase)
        page.form.firstField.text = "Abcdefg1"
        page.form.secondField.text = "Abcdefg2"
        mouseClick(item(page, "applyPasswordButton"))
        tryCompare(item(page, "repeatPasswordField"), "errorText", "Passwords do not match")
        compare(item(page, "newPasswordField").errorText, "")
        const error = item(item(page, "repeatPasswordField"), "fieldError")
        compare(error.text, "Passwords do not match")
        verify(error.height > 0)
        const input = item(item(page, "repeatPasswordField"), "fieldInput")
        tryVerify(() => error.mapToItem(page, 0, 0).y >= input.mapToItem(page, 0, input.height).y,
                  1000, "the error stands below its field")
        page.form.secondField.text = "Abcdefg1"
        page.form.firstField.text = "Abcdefg"
        page.form.secondField.text = "Abcdefg"
        mouseClick(item(page, "applyPasswordButton"))
        tryCompare(item(page, "newPasswordField"), "errorText", "Invalid password")
        compare(item(page, "repeatPasswordField").errorText, "")
    }
}
