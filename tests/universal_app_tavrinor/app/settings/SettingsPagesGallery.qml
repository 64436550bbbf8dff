import QtQuick
import Tavrinor
import TavrinorTest

// One settings page in the page area of the main window's frame, over a fake
// settings store (its values, allowed IPs and tags as given) in the route
// scope; "subjectMenu" is the feedback page with its subject menu open over it.
Item {
    id: root
    property string page
    property var storeValues: ({})
    property var accessIps: []
    property var tags: []
    property string tagName

    width: 900
    height: 660

    FakeSettingsPageStore {
        id: store
        Component.onCompleted: {
            setValues(root.storeValues)
            setAccessIps(root.accessIps)
            setTags(root.tags)
            tagController.text = root.tagName
        }
    }

    QtObject {
        id: scope
        function get(name) { return name === "SettingsStore" ? store : null }
    }

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: true
        body: Item {
            Loader {
                objectName: "galleryPage"
                x: 24
                y: 24
                width: parent.width - 24
                height: parent.height - 24
                sourceComponent: ({
                    accessIp: accessIpPage, tags: tagsPage, type: typePage, notifications: notificationsPage,
                    language: languagePage, faq: faqPage, feedback: feedbackPage, subjectMenu: feedbackPage
                })[root.page]
            }
        }
    }

    // The menu as the panel sheet shows it: over a dark backdrop, at the bottom.
    Item {
        visible: root.page === "subjectMenu"
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: AppTheme.withAlpha(AppTheme.black, 0.6)
        }
        FeedbackSubjectSheet {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Component { id: accessIpPage; AccessIpScreen { routeScope: scope } }
    Component { id: tagsPage; TagsProxyScreen { routeScope: scope } }
    Component { id: typePage; TypeProxyScreen { routeScope: scope } }
    Component { id: notificationsPage; SettingsNotificationsScreen { routeScope: scope } }
    Component { id: languagePage; LanguageScreen { routeScope: scope } }
    Component { id: faqPage; FAQScreen { routeScope: scope } }
    Component { id: feedbackPage; FeedbackScreen { routeScope: scope } }
}
