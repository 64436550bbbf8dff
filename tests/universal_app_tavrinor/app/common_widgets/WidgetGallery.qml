import QtQuick
import Tavrinor

// The widget kit on the page background, one page per screenshot.
Rectangle {
    id: root
    property string page: "buttons"

    width: 520
    height: 620
    color: "#0f1218"

    Loader {
        anchors.fill: parent
        anchors.margins: 20
        sourceComponent: ({
            buttons: buttons, segmented: segmented, progress: progress, snackbars: snackbars,
            radios: radios, information: information, shimmer: shimmer, flags: flags
        })[root.page]
    }

    Component {
        id: buttons
        Column {
            spacing: 8
            Repeater {
                model: [
                    { type: WidgetEnums.ButtonType.primary, text: "Primary" },
                    { type: WidgetEnums.ButtonType.secondary, text: "Secondary" },
                    { type: WidgetEnums.ButtonType.tertiary, text: "Tertiary" },
                    { type: WidgetEnums.ButtonType.quaternary, text: "Quaternary" },
                    { type: WidgetEnums.ButtonType.destructive, text: "Destructive" },
                    { type: WidgetEnums.ButtonType.disable, text: "Disable" },
                    { type: WidgetEnums.ButtonType.loading, text: "Loading type" },
                    { type: WidgetEnums.ButtonType.green, text: "Green" }
                ]
                DefaultTextButtonWidget {
                    width: 300
                    type: modelData.type
                    text: modelData.text
                    tapAction: function () {}
                }
            }
            Row {
                spacing: 8
                DefaultTextButtonWidget { width: 146; text: "Loading"; isLoading: true; tapAction: function () {} }
                DefaultTextButtonWidget { width: 146; text: "Disabled"; isDisabled: true; tapAction: function () {} }
            }
        }
    }

    Component {
        id: segmented
        Column {
            spacing: 20
            GroupButtonsWidget { labels: ["Day", "Week", "Month", "Year"]; selectedIndex: 1 }
            GroupButtonsWidget { labels: ["HTTP", "SOCKS5"]; selectedIndex: -1 }
            BadgeChipWidget { text: "work"; backgroundColor: "#1a236bf6"; textColor: "#236bf6"; removeAction: function () {} }
            BadgeChipWidget { text: "home" }
            ContainerButtonsWidget {
                width: 300
                buttons: [{ text: "Copy link", tapAction: function () {} }, { text: "Delete", tapAction: function () {} }]
            }
        }
    }

    Component {
        id: progress
        Item {
            Repeater {
                model: [0, 0.5, 1]
                CustomLinearProgressIndicator {
                    objectName: "progress" + index
                    x: 20
                    y: 40 + index * 60
                    width: 400
                    value: modelData
                    colors: [AppTheme.progressIndicatorColors[0], AppTheme.progressIndicatorColors[1]]
                    glowColor: AppTheme.progressIndicatorColors[2]
                }
            }
        }
    }

    Component {
        id: snackbars
        Column {
            spacing: 10
            SnackBarWidget { text: "The proxy list is up to date"; durationSeconds: 600 }
            SnackBarWidget {
                text: "The server did not answer. Check the connection and try again in a few minutes, please."
                type: WidgetEnums.SnackBarType.error
                durationSeconds: 600
            }
            SnackBarWidget { text: "Saved"; type: WidgetEnums.SnackBarType.success; durationSeconds: 600 }
        }
    }

    Component {
        id: radios
        Column {
            spacing: 12
            Row {
                spacing: 20
                RadioButtonWidget { selected: true }
                RadioButtonWidget { selected: false }
                RadioButtonWidget { selected: false; alternative: true }
                CheckboxSecondaryWidget { checked: true }
                CheckboxSecondaryWidget { checked: false }
            }
            GreyContainer {
                width: 440
                roundTop: true
                horizontalPadding: 0
                verticalPadding: 0
                RadioButtonRowWidget { width: 440; title: "English"; selected: true }
            }
            GreyContainer {
                width: 440
                roundBottom: true
                horizontalPadding: 0
                verticalPadding: 0
                RadioButtonRowWidget { width: 440; title: "Русский" }
            }
            CountryWidget {
                width: 440
                letter: "G"
                selected: true
                country: ({ code: "DE", nameEn: "Germany", flagUrl: "assets/flags/de.svg" })
            }
            CountryNameWithFlagWidget {
                code: "NL"
                countries: [{ code: "NL", nameEn: "Netherlands" }]
            }
            FAQCellWidget {
                width: 440
                roundTop: true
                roundBottom: true
                collapsed: false
                item: ({ titleQustion: "How do I top up the balance?",
                         titleAnswer: "<p>Open <a href=\"https://example.org\">Billing</a> and choose a method.</p>" })
            }
        }
    }

    Component {
        id: information
        Item {
            InformationProblemAppScreen {
                anchors.fill: parent
                title: "No internet connection"
                description: "Try using\nanother mobile or Wi\u2011Fi network."
            }
            InformationStateWidget {
                x: 80
                y: 400
                width: 320
                title: "Nothing here yet"
                description: "Bought proxies appear here."
                buttonText: "Buy a proxy"
                buttonColor: "#fac637"
                buttonTapAction: function () {}
                backgroundColor: "#1e2127"
            }
        }
    }

    // Flags at both sizes the screens use (32 x 24 in proxy rows, 16 x 12 in
    // labels); "XK" has no flag and leaves an empty box.
    Component {
        id: flags
        Column {
            spacing: 12
            readonly property var codes: ["DE", "US", "GB", "NL", "BR", "JP", "KR", "CA", "RS", "DO", "XK"]
            Row {
                spacing: 8
                Repeater {
                    model: parent.parent.codes
                    CountryFlagWidget { code: modelData; width: 32; height: 24 }
                }
            }
            Row {
                spacing: 8
                Repeater {
                    model: parent.parent.codes
                    CountryFlagWidget { code: modelData }
                }
            }
            CountryWidget {
                width: 440
                letter: "U"
                country: ({ code: "UA", nameEn: "Ukraine", flagUrl: "assets/flags/ua.svg" })
            }
            CountryNameWithFlagWidget {
                code: "FR"
                countries: [{ code: "FR", nameEn: "France" }]
            }
        }
    }

    Component {
        id: shimmer
        ShimmerWidgetList { width: 480; count: 5; boxHeight: 66 }
    }
}
