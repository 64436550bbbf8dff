import QtQuick
import QtTest
import Tavrinor
import TavrinorTest

// A TestCase is not drawn: the widgets under test live on this stage.
Item {
    id: stage
    width: 500
    height: 600

TestCase {
    id: testCase
    name: "Display"
    when: windowShown
    width: 400
    height: 600

    property int taps: 0

    Component {
        id: cellComponent
        FAQCellWidget {
            width: 360
            item: ({ id: 1, titleQustion: "How do I pay?", titleAnswer: "<p>With a card.</p>" })
        }
    }

    Component {
        id: countryComponent
        CountryNameWithFlagWidget { code: "DE" }
    }

    Component {
        id: countryModelComponent
        ListModel {}
    }

    Component {
        id: flagComponent
        CountryFlagWidget { width: 32; height: 24 }
    }

    Component {
        id: pictureComponent
        ImageBuilder { width: 40; height: 40 }
    }

    Component {
        id: infoComponent
        InformationStateWidget { width: 335; title: "Title"; description: "Description" }
    }

    Component {
        id: shimmerComponent
        ShimmerWidgetList { width: 300; boxHeight: 20 }
    }

    Component {
        id: progressComponent
        CustomLinearProgressIndicator { width: 200 }
    }

    function init() { taps = 0 }

    function test_faqCellStartsCollapsedAndToggles() {
        const cell = createTemporaryObject(cellComponent, stage)
        verify(cell.collapsed)
        verify(!Find.named(cell, CommonWidgetNames.faqAnswer).visible)
        mouseClick(Find.named(cell, CommonWidgetNames.faqHeader))
        verify(!cell.collapsed)
        verify(Find.named(cell, CommonWidgetNames.faqAnswer).visible)
        compare(Find.named(cell, CommonWidgetNames.faqArrow).path, "assets/icons/arrowTop.svg")
        mouseClick(Find.named(cell, CommonWidgetNames.faqHeader))
        verify(cell.collapsed)
    }

    // 14 above the question and, collapsed, 14 below it: the cell's box
    // (rounded at the bottom for the last one) never cuts the question.
    function test_faqCellKeepsItsSpaceBelowTheQuestionAndTheAnswer() {
        const cell = createTemporaryObject(cellComponent, stage)
        const header = Find.named(cell, CommonWidgetNames.faqHeader)
        compare(header.mapToItem(cell, 0, 0).y, 14)
        compare(cell.height - header.mapToItem(cell, 0, header.height).y, 14)
        mouseClick(header)
        const answer = Find.named(cell, CommonWidgetNames.faqAnswer)
        // Below the answer's text: its own padding and the cell's.
        const below = () => cell.height - answer.mapToItem(cell, 0, answer.height).y + answer.bottomPadding
        tryVerify(() => answer.visible && below() === 16, 5000, "below the answer: " + below())
    }

    function test_countryLabelWaitsForItsCode() {
        const label = createTemporaryObject(countryComponent, stage, { countries: [] })
        compare(label.implicitWidth, 0)
        verify(label.country === null)
        label.countries = [{ code: "FR", nameEn: "France" }]
        verify(label.country === null)
        label.countries = [{ code: "FR", nameEn: "France" }, { code: "DE", nameEn: "Germany" }]
        compare(Find.named(label, CommonWidgetNames.countryNameText).text, "Germany")
        verify(label.implicitWidth > 0)
    }

    // By default the label follows the directory's country list, a list model
    // that fills after the label was made.
    function test_countryLabelFollowsAListModel() {
        compare(createTemporaryObject(countryComponent, stage).countries, DirectoryStore.countriesList)
        const countries = createTemporaryObject(countryModelComponent, stage)
        const label = createTemporaryObject(countryComponent, stage, { countries: countries })
        verify(label.country === null)
        countries.append({ code: "FR", nameEn: "France" })
        verify(label.country === null)
        countries.append({ code: "DE", nameEn: "Germany" })
        compare(label.country.nameEn, "Germany")
        compare(Find.named(label, CommonWidgetNames.countryNameText).text, "Germany")
    }

    // Flags are drawn off the UI thread; a code without a flag is an empty
    // box, not the error mark.
    function test_flagsLoadAndAnUnknownCodeLeavesAnEmptyBox() {
        const flag = createTemporaryObject(flagComponent, stage, { code: "DO" })
        tryCompare(flag, "loaded", true, 5000)
        const missing = createTemporaryObject(flagComponent, stage, { code: "XK" })
        tryCompare(missing, "failed", true, 5000)
        verify(!Find.named(missing, CommonWidgetNames.imageError))
    }

    // A network raster's tint is an overlay laid over it, made for such a
    // picture only (a tinted asset is drawn tinted); it goes when the picture fails.
    function test_aTintedNetworkPictureAloneGetsTheTintOverlay() {
        const asset = createTemporaryObject(pictureComponent, stage, { source: "assets/icons/close.svg", color: "red" })
        verify(!Find.named(asset, CommonWidgetNames.imageTintOverlay))
        // Nothing listens on the port: the picture fails once the overlay is made.
        const remote = createTemporaryObject(pictureComponent, stage,
                                             { source: "http://127.0.0.1:9/picture.png", color: "#ff0000" })
        const overlay = Find.named(remote, CommonWidgetNames.imageTintOverlay)
        verify(overlay)
        verify(Qt.colorEqual(overlay.color, "#ff0000"))
        compare(overlay.source.parent, remote)
        tryCompare(remote, "failed", true, 5000)
        verify(!Find.named(remote, CommonWidgetNames.imageTintOverlay))
    }

    function test_informationActionNeedsTextAndCallback() {
        const card = createTemporaryObject(infoComponent, stage, { buttonText: "Retry" })
        verify(!card.hasAction)
        verify(!Find.named(card, CommonWidgetNames.informationAction).visible)
        card.buttonTapAction = function () { taps += 1 }
        verify(Find.named(card, CommonWidgetNames.informationAction).visible)
        mouseClick(Find.named(card, CommonWidgetNames.informationAction))
        compare(taps, 1)
    }

    function test_shimmerListDefaultsToTen() {
        const list = createTemporaryObject(shimmerComponent, stage)
        compare(list.count, 10)
        compare(list.children.length - 1, 10)  // and its repeater
    }

    function test_progressFill() {
        const bar = createTemporaryObject(progressComponent, stage, { value: 0 })
        verify(!Find.named(bar, CommonWidgetNames.progressFill).visible)
        bar.value = 1
        compare(Find.named(bar, CommonWidgetNames.progressFill).width, 200)
        bar.value = 0.5
        compare(Find.named(bar, CommonWidgetNames.progressFill).width, 100)
    }
}
}
