import QtQuick
import Tavrinor

// The body of a sign-in view: a short column that scrolls when the window
// is too low, starting with the view's title.
RoutePage {
    id: page

    readonly property AuthStore store: routeScope ? routeScope.get("AuthStore") : null
    property alias title: titleWidget.title
    property alias subtitle: titleWidget.subtitle
    default property alias content: column.data

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
            spacing: 16

            TitleWidget {
                id: titleWidget
                width: parent.width
            }
        }
    }
}
