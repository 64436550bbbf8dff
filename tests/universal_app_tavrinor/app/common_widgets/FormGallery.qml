import QtQuick
import Tavrinor

// The form widgets on the page background, one page per screenshot.
// `fields`: text-field states owned by the test, filled with sample texts.
Rectangle {
    id: root
    property string page: "fields"
    property var fields: []

    width: 520
    height: 640
    color: "#0f1218"

    Loader {
        anchors.fill: parent
        anchors.margins: 20
        sourceComponent: ({
            fields: fieldsPage, search: searchPage
        })[root.page]
    }

    Component {
        id: fieldsPage
        Column {
            spacing: 16
            DefaultTextField { width: 480; label: "E-mail"; controller: root.fields[0]; maxLines: 1; hintText: "name@example.com" }
            DefaultTextField {
                width: 480; label: "E-mail"; controller: root.fields[1]; maxLines: 1
                errorText: "Enter a valid e-mail address"
            }
            DefaultTextField { width: 480; label: "Password"; controller: root.fields[2]; obscure: true }
            DefaultTextField {
                width: 480; label: "Message"; controller: root.fields[3]; autoHeight: true; maxLines: 5
                minLines: 3; showCounter: true; maximumLength: 200
            }
            DefaultTextField { width: 480; controller: root.fields[4]; maxLines: 1; enabled: false; hintText: "Disabled" }
        }
    }

    Component {
        id: searchPage
        Column {
            spacing: 16
            SearchTextField { width: 480; controller: root.fields[5] }
            SearchTextField { width: 480; controller: root.fields[6]; clearAction: function () {} }
        }
    }
}
