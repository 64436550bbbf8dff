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
                required property int index
                required property string ip
                required property string countryId
                required property string city
                required property string dateEnd
                implicitHeight: 56
                Component.onCompleted: root.created++

                AppText {
                    x: 20
                    y: 8
                    text: ip
                    textStyle: AppTheme.textScheme.body14MediumTight
                }
                AppText {
                    x: 20
                    y: 32
                    text: countryId + " · " + city + " · " + dateEnd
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
