import QtQuick
import Tavrinor

// The country of the selected type's order form: the directory's countries
// with their group letters; the tick stays on this page until "Confirm"
// (nothing happens without one); back leaves the form as it was.
RoutePage {
    id: page
    objectName: "countriesScreen"

    readonly property SubscriptionsStore store: routeScope ? routeScope.get("SubscriptionsStore") : null
    // The type selected when the page opened: its badge.
    property int type: -1
    property string selectedCode
    readonly property var letters: PurchaseRules.groupLetters(DirectoryStore.countriesList, countries.count)

    Component.onCompleted: {
        if (!store) return
        type = store.selectedType
        selectedCode = store.selectedCountry
    }

    function confirm() {
        if (selectedCode === "" || !store) return
        store.changeCountry(selectedCode)
        NavigationService.pop()
    }

    SubscriptionDetailsWidget {
        anchors.fill: parent
        anchors.margins: 10
        formType: page.type
        contentHeight: 0  // it fills the page: the list inside follows the panel, not the other way round

        Item {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 16
            height: 48

            Row {
                objectName: "countriesBack"
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                ImageIcon { path: "assets/icons/arrowleft.svg"; size: 20; color: AppTheme.white }
                AppText {
                    text: Tr.purchaseOrder
                    textStyle: AppTheme.textScheme.body14Regular
                    color: AppTheme.white
                }
            }
            CustomInkWell {
                objectName: "countriesBackTap"
                width: 120
                height: parent.height
                tapAction: function() { NavigationService.pop() }
            }
            AppText {
                anchors.centerIn: parent
                text: Tr.purchaseSelectCountryTitle
                textStyle: AppTheme.textScheme.body16SemiBold
                color: AppTheme.white
            }
        }
        Divider {
            id: headerLine
            anchors.top: header.bottom
            width: parent.width
        }

        CustomScrollBar {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.top: headerLine.bottom
            anchors.bottom: confirmButton.top
            anchors.bottomMargin: 12
            flickable: countries

            ListView {
                id: countries
                objectName: "countriesList"
                anchors.fill: parent
                anchors.rightMargin: 8
                clip: true
                model: DirectoryStore.countriesList
                boundsBehavior: Flickable.StopAtBounds

                delegate: Column {
                    id: row
                    required property int index
                    required property string code
                    required property string nameEn
                    required property string flagUrl
                    readonly property string letter: page.letters[index] || ""
                    width: countries.width

                    // The lists' thin line, a pixel thicker where a new letter begins.
                    Divider {
                        objectName: "countrySeparator"
                        visible: row.index > 0
                        width: row.width
                        height: row.letter !== "" ? 2 : 1
                    }
                    CountryWidget {
                        width: row.width
                        country: ({ code: row.code, nameEn: row.nameEn, flagUrl: row.flagUrl })
                        letter: row.letter
                        selected: page.selectedCode === row.code
                        tapAction: function() { page.selectedCode = row.code }
                    }
                }
            }
        }

        DefaultTextButtonWidget {
            id: confirmButton
            objectName: "confirmButton"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            type: WidgetEnums.ButtonType.primary
            text: Tr.purchaseConfirm
            tapAction: function() { page.confirm() }
        }
    }
}
