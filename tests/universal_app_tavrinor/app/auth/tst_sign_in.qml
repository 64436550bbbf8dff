import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The sign-in views over the real authentication store (fake backend).
TestCase {
    id: testCase
    name: "SignIn"
    width: 1100
    height: 820
    when: windowShown
    visible: true

    Component {
        id: rootComponent
        Item {
            width: testCase.width
            height: testCase.height
            RouteNavigator {
                anchors.fill: parent
                source: AppRouter
                navigatorKey: "root"
            }
            SnackBarHost {}
        }
    }

    property Item root: null

    // A fresh sign-in shell (and with it a fresh store) on "/login".
    function openLogin() {
        NavigationService.go("/privacy_policy")
        root = createTemporaryObject(rootComponent, testCase)
        NavigationService.go("/login")
        tryVerify(() => findChild(root, "loginView") !== null && findChild(root, "loginView").visible)
        waitForRendering(root)
        return findChild(root, "authFlow").store
    }

    function visibleChild(name) {
        const item = findChild(root, name)
        return item && item.visible ? item : null
    }

    // The field `name` of the view shown now.
    function field(viewName, name) {
        return findChild(findChild(root, viewName), name)
    }

    function tapItem(item) {
        verify(item, "an item to tap")
        mouseClick(item, item.width / 2, item.height / 2)
    }

    function tapLink(paragraph, link) {
        paragraph.linkActivated(link)
    }

    // The buttons of a group, top to bottom.
    function buttonsOf(group) {
        const found = []
        for (let i = 0; i < group.children.length; i++)
            if (group.children[i].objectName === "defaultTextButton")
                found.push(group.children[i])
        return found
    }

    function typeInto(fieldItem, text) {
        fieldItem.controller.text = text
    }

    function init() {
        FirstRunTest.reset()
    }

    // Leaves every shell with a store while the application is still there:
    // the stores go with deleteLater.
    function cleanupTestCase() {
        NavigationService.go("/force_update")
        wait(0)
    }

    function test_emptyFieldsShowBothErrorsAndSendNothing() {
        const store = openLogin()
        tapItem(findChild(visibleChild("signInActionBlock"), "mainButton"))
        const email = field("loginView", "emailField")
        const password = field("loginView", "passwordField")
        tryCompare(findChild(email, "fieldError"), "text", "Invalid email")
        verify(findChild(email, "fieldError").visible)
        compare(findChild(password, "fieldError").text, "Invalid password")
        verify(findChild(password, "fieldError").visible)
        compare(FirstRunTest.authRequests().filter(c => c.startsWith("requestLogin")).length, 0)
        compare(store.isLoading, false)
    }

    function test_enterSendsNothing() {
        openLogin()
        const email = field("loginView", "emailField")
        typeInto(email, "user@example.com")
        email.input.forceActiveFocus()
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        wait(20)
        compare(FirstRunTest.authRequests().filter(c => c.startsWith("requestLogin")).length, 0)
        compare(findChild(email, "fieldError").text, "")
    }

    // Every field of the four views is one line: Enter adds no line break.
    function test_enterKeepsEachFieldOnOneLine_data() {
        const Flow = AppEnums.VariationAuthFlowScreen
        return [
            { tag: "login e-mail", flow: Flow.login, view: "loginView", field: "emailField" },
            { tag: "login password", flow: Flow.login, view: "loginView", field: "passwordField" },
            { tag: "registration e-mail", flow: Flow.registration, view: "registrationView", field: "emailField" },
            { tag: "recovery e-mail", flow: Flow.recoveryPassword, view: "recoveryPasswordView", field: "emailField" },
            { tag: "code e-mail", flow: Flow.enterCode, view: "enterCodeView", field: "emailField" },
            { tag: "code", flow: Flow.enterCode, view: "enterCodeView", field: "codeField" },
            { tag: "new password", flow: Flow.enterCode, view: "enterCodeView", field: "newPasswordField" },
        ]
    }

    function test_enterKeepsEachFieldOnOneLine(data) {
        const store = openLogin()
        if (data.flow !== AppEnums.VariationAuthFlowScreen.login)
            store.changeAuthFlow(data.flow)
        tryVerify(() => visibleChild(data.view) !== null)
        const input = field(data.view, data.field)
        typeInto(input, "user@example.com")
        input.input.forceActiveFocus()
        input.input.cursorPosition = input.input.length
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        wait(20)
        compare(input.controller.text, "user@example.com")
        compare(input.input.text, "user@example.com")
    }

    function test_theBottomBlockFollowsTheViewThroughAllFourWithTheEmailKept() {
        const store = openLogin()
        typeInto(field("loginView", "emailField"), "kept@example.com")
        verify(visibleChild("signInActionBlock"))

        tapLink(findChild(visibleChild("signInActionBlock"), "switchLine"), "switch")
        tryVerify(() => visibleChild("registrationView") !== null)
        compare(FirstRunTest.location(), "/registration")
        verify(visibleChild("registrationActionBlock"))
        compare(field("registrationView", "emailField").input.text, "kept@example.com")

        tapLink(findChild(visibleChild("registrationActionBlock"), "switchLine"), "switch")
        tryVerify(() => visibleChild("loginView") !== null)
        tapLink(findChild(visibleChild("loginView"), "forgotPasswordLink"), "recovery")
        tryVerify(() => visibleChild("recoveryPasswordView") !== null)
        compare(FirstRunTest.location(), "/recovery_password")
        verify(visibleChild("groupBottomButtons"))
        compare(field("recoveryPasswordView", "emailField").input.text, "kept@example.com")

        store.changeAuthFlow(AppEnums.VariationAuthFlowScreen.enterCode)
        tryVerify(() => visibleChild("enterCodeView") !== null)
        verify(visibleChild("groupBottomButtons"))
        compare(field("enterCodeView", "emailField").input.text, "kept@example.com")
        verify(!visibleChild("signInActionBlock"))
        verify(!visibleChild("registrationActionBlock"))
    }

    function test_codeEntrySendClearsTheSignInPasswordEvenWhenInvalid() {
        const store = openLogin()
        typeInto(field("loginView", "passwordField"), "secret-typed")
        store.changeAuthFlow(AppEnums.VariationAuthFlowScreen.enterCode)
        tryVerify(() => visibleChild("enterCodeView") !== null)
        const buttons = buttonsOf(visibleChild("groupBottomButtons"))
        tapItem(buttons[0])  // "Send"
        tryCompare(store.passwordController, "text", "")
        compare(findChild(field("enterCodeView", "codeField"), "fieldError").text, "Invalid code")
        compare(FirstRunTest.authRequests().filter(c => c.startsWith("requestConfirmation")).length, 0)
    }

    function test_cancelInCodeEntryEmptiesTheCodeAndTheNewPassword() {
        const store = openLogin()
        typeInto(field("loginView", "emailField"), "kept@example.com")
        store.changeAuthFlow(AppEnums.VariationAuthFlowScreen.enterCode)
        tryVerify(() => visibleChild("enterCodeView") !== null)
        typeInto(field("enterCodeView", "codeField"), "1234")
        typeInto(field("enterCodeView", "newPasswordField"), "Password1")
        const buttons = buttonsOf(visibleChild("groupBottomButtons"))
        compare(buttons[1].text, "Cancel")
        tapItem(buttons[1])
        tryVerify(() => visibleChild("recoveryPasswordView") !== null)
        compare(store.codeController.text, "")
        compare(store.newPasswordController.text, "")
        compare(store.emailController.text, "kept@example.com")
    }

    function test_aConsentLinkPushesTheDocumentWithItsMap() {
        const store = openLogin()
        store.changeAuthFlow(AppEnums.VariationAuthFlowScreen.registration)
        tryVerify(() => visibleChild("registrationView") !== null)
        tapLink(findChild(visibleChild("registrationView"), "consentText"), "policy")
        tryVerify(() => visibleChild("documentsScreen") !== null)
        const documents = visibleChild("documentsScreen")
        compare(documents.title, "Privacy Policy")
        compare(documents.contentKey, "policy")
        compare(FirstRunTest.location(), "/information")
        tapItem(findChild(documents, "documentBackButton"))
        tryVerify(() => visibleChild("registrationView") !== null)

        tapLink(findChild(visibleChild("registrationView"), "consentText"), "agreement")
        tryVerify(() => visibleChild("documentsScreen") !== null)
        compare(visibleChild("documentsScreen").title, "Public offer")
        compare(visibleChild("documentsScreen").contentKey, "agreement")
    }

    function test_registrationWithoutConsentShowsItsError() {
        const store = openLogin()
        store.changeAuthFlow(AppEnums.VariationAuthFlowScreen.registration)
        tryVerify(() => visibleChild("registrationView") !== null)
        typeInto(field("registrationView", "emailField"), "user@example.com")
        tapItem(findChild(visibleChild("registrationActionBlock"), "mainButton"))
        tryCompare(findChild(visibleChild("registrationView"), "consentError"), "text", "Accept the terms")
        compare(findChild(field("registrationView", "emailField"), "fieldError").text, "")
        tapItem(findChild(visibleChild("registrationView"), "consentBox"))
        tryCompare(store, "isAccept", true)
        verify(!findChild(visibleChild("registrationView"), "consentError").visible)
    }

    function test_aGuestSeesBackAndNoGuestEntry() {
        FirstRunTest.enterGuestMode()
        openLogin()
        verify(visibleChild("authBackBar"))
        verify(!findChild(visibleChild("signInActionBlock"), "guestLink").visible)
        tapItem(findChild(visibleChild("authBackBar"), "appBarLeading"))
        tryVerify(() => FirstRunTest.location() === "/home")
    }

    function test_withoutASessionTheGuestEntryShowsAndNoBar() {
        openLogin()
        verify(!visibleChild("authBackBar"))
        const link = findChild(visibleChild("signInActionBlock"), "guestLink")
        verify(link.visible)
        compare(link.text.indexOf("Use your own proxies") >= 0, true)
        tapLink(link, "guest")
        tryVerify(() => FirstRunTest.location() === "/home")
    }

    function test_aSignInGoesHomeAndLogsNoPassword() {
        openLogin()
        FirstRunTest.setBackendSucceeds(true)
        typeInto(field("loginView", "emailField"), "user@example.com")
        typeInto(field("loginView", "passwordField"), "Sup3rSecretValue")
        tapItem(findChild(visibleChild("signInActionBlock"), "mainButton"))
        tryVerify(() => FirstRunTest.location() === "/home")
        verify(!FirstRunTest.logged("Sup3rSecretValue"))
    }

    function test_aServerTextShowsLiterally() {
        openLogin()
        FirstRunTest.showSnackBar("<b>x</b>")
        const text = findChild(root, "snackBarText")
        tryCompare(text, "text", "<b>x</b>")
        compare(text.textFormat, Text.PlainText)
    }

    function test_aPasswordFieldStartsHiddenWithItsToggle() {
        openLogin()
        const password = field("loginView", "passwordField")
        compare(password.input.echoMode, TextInput.Password)
        tapItem(findChild(password, "fieldSuffixIcon"))
        compare(password.input.echoMode, TextInput.Normal)
    }
}
