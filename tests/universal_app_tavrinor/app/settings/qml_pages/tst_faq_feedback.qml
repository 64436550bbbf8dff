import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// The FAQ and feedback pages over the run's directory store.
TestCase {
    id: testCase
    name: "FaqFeedback"
    width: 900
    height: 700
    when: windowShown
    visible: true

    Component {
        id: faqComponent
        FAQScreen { width: 600; height: 600 }
    }
    Component {
        id: feedbackComponent
        FeedbackScreen { width: 600; height: 600 }
    }
    Component {
        id: sheetComponent
        FeedbackSubjectSheet { width: 600 }
    }

    function initTestCase() {
        tryVerify(() => !DirectoryStore.isLoadingDirectory, 5000, "the store's first load ended")
        SettingsTestControl.setFaq([
            { id: 1, question: "How do I pay?", answer: "<p>By card</p>" },
            { id: 2, question: "Where are the servers?", answer: "<p>In <a href=\"https://example.com\">many places</a></p>" },
            { id: 3, question: "Is it fast?", answer: "<p>Yes</p>" },
        ])
    }

    function init() {
        DirectoryStore.clearFaqSearch()
        DirectoryStore.resetFeedback()
        TestControl.setTimeScale(0.02)
    }

    function questions(page) {
        const list = findChild(page, "faqList")
        const shown = []
        for (let i = 0; i < list.count; ++i) {
            list.currentIndex = i
            shown.push(findChild(list.currentItem, "faqQuestion").text)
        }
        return shown
    }

    function typeInto(field, text) {
        mouseClick(field)
        for (const c of text)
            keyClick(c)
    }

    // ---- FAQ

    function test_aWordOfOneQuestionListsThatEntryOnly() {
        const page = createTemporaryObject(faqComponent, testCase)
        compare(questions(page).length, 3)
        typeInto(findChild(page, "faqSearchField"), "SERVERS")
        compare(DirectoryStore.faqTextController, "SERVERS")
        compare(questions(page), ["Where are the servers?"])
        // Inside the answer's markup too.
        DirectoryStore.faqSearchController.clear()
        typeInto(findChild(page, "faqSearchField"), "href")
        compare(questions(page), ["Where are the servers?"])
    }

    function test_theClearIconShowsEveryEntry() {
        const page = createTemporaryObject(faqComponent, testCase)
        const field = findChild(page, "faqSearchField")
        typeInto(field, "pay")
        compare(questions(page), ["How do I pay?"])
        mouseClick(findChild(field, "fieldSuffix"))
        compare(DirectoryStore.faqSearchController.text, "")
        compare(questions(page).length, 3)
    }

    function test_aPopEmptiesTheSearchAStackReplacementKeepsIt() {
        let page = createTemporaryObject(faqComponent, testCase)
        typeInto(findChild(page, "faqSearchField"), "fast")
        page.destroy()  // another sidebar entry: no pop
        wait(0)
        page = createTemporaryObject(faqComponent, testCase)
        compare(DirectoryStore.faqSearchController.text, "fast")
        compare(questions(page), ["Is it fast?"])
        page.popped()
        compare(DirectoryStore.faqSearchController.text, "")
        compare(DirectoryStore.faqTextController, "")
        compare(questions(page).length, 3)
    }

    function test_anOpenEntryShowsItsAnswer() {
        const page = createTemporaryObject(faqComponent, testCase)
        const list = findChild(page, "faqList")
        list.currentIndex = 0
        const cell = findChild(list.currentItem, "faqCell")
        verify(!findChild(cell, "faqAnswer").visible)
        mouseClick(findChild(cell, "faqHeader"))
        verify(findChild(cell, "faqAnswer").visible)
    }

    // ---- feedback

    function test_theMenuOffersFourSubjectsAndAChoiceSetsTheForm() {
        const page = createTemporaryObject(feedbackComponent, testCase)
        compare(findChild(page, "feedbackSubjectTitle").text, "Technical support")
        const sheet = createTemporaryObject(sheetComponent, testCase)
        const group = findChild(sheet, "menuGroup")
        compare(group.buttons.map(b => b.text), ["Technical support", "Administration", "Refund", "Feedback"])
        group.buttons[2].tapAction()
        compare(DirectoryStore.selectedFeedbackDepartment, 1)  // refund
        compare(findChild(page, "feedbackSubjectTitle").text, "Refund")
    }

    function test_anEmptyMessageSendsNothing() {
        const page = createTemporaryObject(feedbackComponent, testCase)
        mouseClick(findChild(page, "feedbackSendButton"))
        verify(!DirectoryStore.isLoadingCreateTicket, "nothing is sent")
    }

    function test_aPopResetsTheFormAStackReplacementKeepsAnUnsentMessage() {
        let page = createTemporaryObject(feedbackComponent, testCase)
        DirectoryStore.changeFeedbackDepartment(2)  // recommendation
        typeInto(findChild(page, "feedbackMessageField"), "Draft")
        page.destroy()
        wait(0)
        page = createTemporaryObject(feedbackComponent, testCase)
        compare(DirectoryStore.feedbackController.text, "Draft")
        compare(findChild(page, "feedbackSubjectTitle").text, "Feedback")
        page.popped()
        compare(DirectoryStore.feedbackController.text, "")
        compare(findChild(page, "feedbackSubjectTitle").text, "Technical support")
    }
}
