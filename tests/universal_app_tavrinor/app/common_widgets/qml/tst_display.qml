import QtQuick
import QtTest
import Tavrinor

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

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function test_faqCellStartsCollapsedAndToggles() {
        const cell = createTemporaryObject(cellComponent, stage)
        verify(cell.collapsed)
        verify(!findNamed(cell, "faqAnswer").visible)
        mouseClick(findNamed(cell, "faqHeader"))
        verify(!cell.collapsed)
        verify(findNamed(cell, "faqAnswer").visible)
        compare(findNamed(cell, "faqArrow").path, "assets/icons/arrowTop.svg")
        mouseClick(findNamed(cell, "faqHeader"))
        verify(cell.collapsed)
    }

    function test_countryLabelWaitsForItsCode() {
        const label = createTemporaryObject(countryComponent, stage, { countries: [] })
        compare(label.implicitWidth, 0)
        verify(label.country === null)
        label.countries = [{ code: "FR", nameEn: "France" }]
        verify(label.country === null)
        label.countries = [{ code: "FR", nameEn: "France" }, { code: "DE", nameEn: "Germany" }]
        compare(findNamed(label, "countryNameText").text, "Germany")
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
        compare(findNamed(label, "countryNameText").text, "Germany")
    }

    // Flags are drawn off the UI thread; a code without a flag is an empty
    // box, not the error mark.
    function test_flagsLoadAndAnUnknownCodeLeavesAnEmptyBox() {
        const flag = createTemporaryObject(flagComponent, stage, { code: "DO" })
        tryCompare(flag, "loaded", true, 5000)
        const missing = createTemporaryObject(flagComponent, stage, { code: "XK" })
        tryCompare(missing, "failed", true, 5000)
        verify(!findNamed(missing, "imageError"))
    }

    function test_informationActionNeedsTextAndCallback() {
        const card = createTemporaryObject(infoComponent, stage, { buttonText: "Retry" })
        verify(!card.hasAction)
        verify(!findNamed(card, "informationAction").visible)
        card.buttonTapAction = function () { taps += 1 }
        verify(findNamed(card, "informationAction").visible)
        mouseClick(findNamed(card, "informationAction"))
        compare(taps, 1)
    }

    function test_shimmerListDefaultsToTen() {
        const list = createTemporaryObject(shimmerComponent, stage)
        compare(list.count, 10)
        compare(list.children.length - 1, 10)  // and its repeater
    }

    function test_progressFill() {
        const bar = createTemporaryObject(progressComponent, stage, { value: 0 })
        verify(!findNamed(bar, "progressFill").visible)
        bar.value = 1
        compare(findNamed(bar, "progressFill").width, 200)
        bar.value = 0.5
        compare(findNamed(bar, "progressFill").width, 100)
    }
}
}
