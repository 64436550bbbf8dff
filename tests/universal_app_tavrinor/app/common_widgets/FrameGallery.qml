import QtQuick
import Tavrinor

// The page frame's widgets, one page per screenshot, in a 1000 x 640 window.
Item {
    id: root
    property string page: "frame"
    property var stores: null

    width: 1000
    height: 640

    Loader {
        anchors.fill: parent
        sourceComponent: ({
            frame: frame, frameWithoutBackdrop: frameWithoutBackdrop, glass: glass, appBar: appBar, panelSheet: panelSheet, menuSheet: menuSheet,
            dialog: dialog, paginatedList: paginatedList
        })[root.page]
    }

    // The main window's frame: the background, the sidebar and a glass panel
    // that finds the frame's background to blur by itself.
    Component {
        id: frame
        MainScaffoldScreen {
            showBackground: true
            body: Row {
                SidebarWidget {
                    height: parent.height
                    stores: root.stores
                }
                LiquidGlassWidget {
                    y: 12
                    width: 360
                    height: parent.height - 26
                    AppText {
                        x: 20
                        y: 20
                        text: "My proxies"
                        textStyle: AppTheme.textScheme.body16Bold
                    }
                }
                // A proxy row's card beside it, its backdrop not given either.
                ProxyListCardWidget {
                    x: 20
                    y: 12
                    width: 300
                    AppText { text: "203.0.113.7:8000"; textStyle: AppTheme.textScheme.body16Bold }
                }
            }
        }
    }

    // The same frame with the panel's backdrop taken away: the white fill
    // alone, as every panel looked while nobody handed it its backdrop.
    Component {
        id: frameWithoutBackdrop
        MainScaffoldScreen {
            showBackground: true
            body: Row {
                SidebarWidget {
                    height: parent.height
                    stores: root.stores
                }
                LiquidGlassWidget {
                    y: 12
                    width: 360
                    height: parent.height - 26
                    backdrop: null
                }
            }
        }
    }

    // A glass panel half over sharp stripes.
    Component {
        id: glass
        Item {
            Item {
                id: backdrop
                anchors.fill: parent
                Rectangle { anchors.fill: parent; color: "#0f1218" }
                Row {
                    y: 100
                    Repeater {
                        model: 125
                        Rectangle { width: 4; height: 300; color: index % 2 ? "#ffffff" : "#000000" }
                    }
                }
            }
            LiquidGlassWidget {
                x: 200
                y: 60
                width: 500
                height: 200
                topRadius: 0
                bottomRadius: 24
                backdrop: backdrop
            }
        }
    }

    Component {
        id: appBar
        MainScaffoldScreen {
            showBackground: true
            header: Item {
                height: 120
                CustomAppBar {
                    y: 40
                    width: parent.width
                    title: ({ text: "The proxies of the account that were bought last month and renewed "
                                  + "automatically, with the notes and tags their owner gave them, and every "
                                  + "change of their protocols over the whole period" })
                    leading: ({ iconPath: "assets/icons/arrowleft.svg", text: "Back", tapAction: () => {} })
                    trailing: Component {
                        AppText { text: "Edit"; color: "#fac637"; textStyle: AppTheme.textScheme.body14MediumTight }
                    }
                }
            }
            body: Item {}
        }
    }

    Component {
        id: panelSheet
        Rectangle {
            color: "#0f1218"
            AppText {
                x: 40
                y: 40
                text: "The page under the sheet"
                textStyle: AppTheme.textScheme.body16Bold
            }
            PanelBottomSheetOverlay {
                anchors.fill: parent
                childType: "ActionMenuBottomSheet"
                childProperties: ({ isDesktop: true, buttons: [{ text: "Copy the link" }, { text: "Share" }],
                                    tailButtons: [{ text: "Delete" }] })
            }
        }
    }

    Component {
        id: menuSheet
        Item {
            Rectangle { anchors.fill: parent; color: "#000000" }
            ActionMenuBottomSheet {
                anchors.bottom: parent.bottom
                width: parent.width
                isDesktop: false
                header: Component {
                    AppText { text: "Proxy 185.22.1.4"; textStyle: AppTheme.textScheme.body16Bold; horizontalAlignment: Text.AlignHCenter }
                }
                headButtons: [{ text: "Connect" }]
                buttons: [{ text: "Copy the link" }, { text: "Notes" }]
                cancelAction: () => {}
            }
        }
    }

    Component {
        id: dialog
        Item {
            Rectangle { anchors.fill: parent; color: "#80000000" }
            BaseAlertDialogs {
                anchors.centerIn: parent
                title: "Payment received"
                description: "Your balance has been topped up. The proxies will renew on their dates."
                buttonText: "OK"
                buttonTapAction: () => {}
            }
        }
    }

    Component {
        id: paginatedList
        Rectangle {
            color: "#0f1218"
            ListModel {
                id: rows
                Component.onCompleted: {
                    for (let i = 0; i < 8; ++i)
                        append({ title: "Proxy " + (i + 1) })
                }
            }
            PaginatedListView {
                anchors.fill: parent
                anchors.margins: 20
                model: rows
                isLoading: true
                showScrollbar: true
                itemDelegate: Component {
                    AppText {
                        required property int index
                        required property string title
                        height: 56
                        verticalAlignment: Text.AlignVCenter
                        text: title
                    }
                }
                separatorDelegate: Component { Divider {} }
            }
        }
    }
}
