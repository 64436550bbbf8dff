import QtQuick
import Tavrinor

// "/faq": the frequently asked questions as entries that open to their
// answers, with a search over questions and answers (as stored, markup
// included). The entries and the search are the directory store's: a back
// navigation empties the search, a switch to another sidebar entry keeps it
// for the next visit.
RoutePage {
    id: page
    objectName: "faqScreen"

    onPopped: DirectoryStore.clearFaqSearch()

    Item {
        anchors.fill: parent
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        anchors.rightMargin: 9

        SearchTextField {
            id: search
            objectName: "faqSearchField"
            anchors.top: parent.top
            width: parent.width
            controller: DirectoryStore.faqSearchController
            hintText: Tr.faqSearchHint
            changeAction: function (text) { DirectoryStore.changeFaqSearch(text) }
            clearAction: function () { DirectoryStore.clearFaqSearch() }
        }

        CustomScrollBar {
            objectName: "faqScroll"
            anchors.top: search.bottom
            anchors.topMargin: 14
            anchors.bottom: parent.bottom
            width: parent.width
            flickable: DirectoryStore.isLoadingDirectory ? shimmerScroll : faqList

            Flickable {
                id: shimmerScroll
                objectName: "faqLoading"
                visible: DirectoryStore.isLoadingDirectory
                anchors.fill: parent
                contentHeight: shimmers.height
                clip: true

                ShimmerWidgetList {
                    id: shimmers
                    width: parent.width - 12
                    count: 10
                    boxHeight: 66
                }
            }

            FAQWidget {
                id: faqList
                visible: !DirectoryStore.isLoadingDirectory
                anchors.fill: parent
                anchors.rightMargin: 12
                roundEnds: true
                items: DirectoryStore.faqTextController !== "" ? DirectoryStore.findFaqList : DirectoryStore.faqList
            }
        }
    }
}
