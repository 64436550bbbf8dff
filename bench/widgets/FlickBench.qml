import QtQuick
import Tavrinor

// The proxy list's rows in a paginated list, light delegates as a screen
// would have them: two lines of text and a separator.
Item {
    id: root
    property var proxies: null
    property int created: 0
    readonly property int visibleRows: Math.ceil(height / 57)
    readonly property Item list: paged.listView

    width: 1000
    height: 700

    Rectangle {
        anchors.fill: parent
        color: "#0f1218"
    }

    PaginatedListView {
        id: paged
        anchors.fill: parent
        model: root.proxies
        showScrollbar: true
        loadMoreAction: () => {}
        itemDelegate: Component {
            Item {
                property var model: null
                implicitHeight: 56
                Component.onCompleted: root.created++

                AppText {
                    x: 20
                    y: 8
                    text: model ? model.ip : ""
                    textStyle: AppTheme.textScheme.body14MediumTight
                }
                AppText {
                    x: 20
                    y: 32
                    text: model ? model.countryId + " · " + model.city + " · " + model.dateEnd : ""
                    textStyle: AppTheme.textScheme.compact11Regular
                    color: "#cbcbcb"
                }
            }
        }
        separatorDelegate: Component {
            Divider {}
        }
    }
}
