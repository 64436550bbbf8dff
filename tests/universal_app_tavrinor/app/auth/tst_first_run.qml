import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The splash shell's screens over the real splash store (fake backend: the
// terms flag cannot be read, so a start shows the terms), and the document
// viewer.
TestCase {
    id: testCase
    name: "FirstRun"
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

    function visibleChild(name) {
        const item = findChild(root, name)
        return item && item.visible ? item : null
    }

    function tapItem(item) {
        verify(item, "an item to tap")
        mouseClick(item, item.width / 2, item.height / 2)
    }

    // A fresh splash shell: its store starts and shows the terms.
    function openSplash() {
        NavigationService.go("/login")
        root = createTemporaryObject(rootComponent, testCase)
        NavigationService.go("/splash")
        tryVerify(() => visibleChild("privacyPolicyScreen") !== null)
        waitForRendering(root)
        return visibleChild("privacyPolicyScreen")
    }

    function openDocument(extra) {
        NavigationService.go("/login")
        root = createTemporaryObject(rootComponent, testCase)
        if (extra === undefined)
            NavigationService.push("/information")
        else
            NavigationService.push("/information", extra)
        tryVerify(() => visibleChild("documentsScreen") !== null)
        return visibleChild("documentsScreen")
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

    function test_theTermsLeadToTheNotificationStepAndOnToSignIn() {
        const terms = openSplash()
        const store = terms.store
        compare(findChild(terms, "welcomeHeading").text, "Welcome!")
        const paragraph = findChild(terms, "termsParagraph")
        verify(paragraph.text.indexOf("Terms of Use") >= 0)
        verify(paragraph.text.indexOf("The privacy policy") >= 0)
        compare(store.isLoadingAcceptTerms, false)

        const accept = findChild(root, "acceptButton")
        compare(accept.text, "Accept")
        tapItem(accept)
        tryVerify(() => visibleChild("notificationPermissionScreen") !== null)
        compare(FirstRunTest.location(), "/notificationPermission")
        compare(visibleChild("notificationPermissionScreen").store, store)
        compare(findChild(root, "allowNotificationsHeading").text, "Allow notifications")

        tapItem(findChild(root, "continueButton"))
        tryVerify(() => FirstRunTest.location() === "/login")
    }

    function test_aTermsLinkOpensTheDocumentAndBackReturnsToTheSameStore() {
        const terms = openSplash()
        const store = terms.store
        findChild(terms, "termsParagraph").linkActivated("agreement")
        tryVerify(() => visibleChild("documentsScreen") !== null)
        compare(visibleChild("documentsScreen").title, "Terms of Use")
        compare(visibleChild("documentsScreen").contentKey, "agreement")
        tapItem(findChild(visibleChild("documentsScreen"), "documentBackButton"))
        tryVerify(() => visibleChild("privacyPolicyScreen") !== null)
        compare(visibleChild("privacyPolicyScreen").store, store)

        findChild(visibleChild("privacyPolicyScreen"), "termsParagraph").linkActivated("policy")
        tryVerify(() => visibleChild("documentsScreen") !== null)
        compare(visibleChild("documentsScreen").title, "Privacy Policy")
        compare(visibleChild("documentsScreen").contentKey, "policy")
    }

    function test_aDocumentShowsASpinnerUntilItArrivesAndFollowsALaterFetch() {
        const page = openDocument({ title: "Privacy Policy", contentKey: "policy" })
        verify(findChild(page, "documentLoading").visible)
        verify(!findChild(page, "documentBody").visible)
        verify(findChild(page, "documentBackButton").visible)

        FirstRunTest.setDocuments("<p style=\"color: black\">Policy text</p>", "<p>Agreement text</p>")
        tryVerify(() => findChild(page, "documentBody").visible)
        verify(!findChild(page, "documentLoading").visible)
        const body = findChild(page, "documentBody")
        verify(body.text.indexOf("Policy text") >= 0)
        verify(body.text.indexOf("black") < 0)
        compare(body.textFormat, Text.RichText)
    }

    Component {
        id: referenceText
        Text { textFormat: Text.RichText; wrapMode: Text.WordWrap }
    }

    // A document's heading keeps its own height: nothing of it is cut (the
    // body is as tall as the same HTML laid out at its fonts' heights).
    function test_aDocumentsHeadingIsWhole() {
        FirstRunTest.setDocuments("<h1>Privacy policy</h1><p>Demo text of the fake backend.</p>", "")
        const page = openDocument({ title: "Privacy Policy", contentKey: "policy" })
        const body = findChild(page, "documentBody")
        tryVerify(() => body.visible)
        const reference = createTemporaryObject(referenceText, testCase,
                                                { width: body.width, font: body.font, text: body.text })
        verify(body.contentHeight >= reference.contentHeight - 0.5,
               "the body is " + body.contentHeight + " high, the HTML needs " + reference.contentHeight)
    }

    function test_anyKeyButPolicyShowsTheAgreement() {
        FirstRunTest.setDocuments("<p>Policy text</p>", "<p>Agreement text</p>")
        const page = openDocument({ title: "Anything", contentKey: "something-else" })
        tryVerify(() => findChild(page, "documentBody").visible)
        verify(findChild(page, "documentBody").text.indexOf("Agreement text") >= 0)
    }

    function test_noMapShowsAnEmptyTitleAndDescriptionWithBack() {
        const page = openDocument()
        compare(findChild(page, "documentTitle").text, "")
        compare(findChild(page, "documentDescription").text, "")
        verify(findChild(page, "documentDescription").visible)
        verify(!findChild(page, "documentLoading").visible)
        verify(findChild(page, "documentBackButton").visible)
    }

    function test_aDescriptionShowsAsPlainText() {
        const page = openDocument({ title: "<b>t</b>", description: "<i>d</i>" })
        compare(findChild(page, "documentTitle").textFormat, Text.PlainText)
        compare(findChild(page, "documentDescription").textFormat, Text.PlainText)
        compare(findChild(page, "documentDescription").text, "<i>d</i>")
    }

    function test_onlyAllowedLinksOfADocumentReachTheOpener() {
        FirstRunTest.setDocuments("<p><a href=\"javascript:alert(1)\">a</a> <a href=\"file:///etc/passwd\">b</a></p>",
                                  "")
        const page = openDocument({ title: "Privacy Policy", contentKey: "policy" })
        const body = findChild(page, "documentBody")
        tryVerify(() => body.visible)
        body.linkActivated("javascript:alert(1)")
        body.linkActivated("file:///etc/passwd")
        compare(FirstRunTest.openedLinks().length, 0)
        body.linkActivated("https://example.com/terms")
        compare(FirstRunTest.openedLinks(), ["https://example.com/terms"])
    }
}
