import QtQuick
import Tavrinor

// One speed test result, a card: the measured proxy's row (not selectable),
// then the ping, the download and the upload, each with its rated bar. A
// delegate over the results' rows (the bought proxies' row roles and the
// figures, their ratings and bars, worked out in C++).
Item {
    id: root
    objectName: "speedResultWidget"

    required property string ip
    required property string countryId
    required property string countryName
    required property string typeLabel
    required property timeBadge badge
    required property real todaysTraffic
    // An unmeasured figure reads its text ("—") without a unit.
    required property bool pingMeasured
    required property bool downloadMeasured
    required property bool uploadMeasured
    required property string pingText
    required property string downloadText
    required property string uploadText
    required property int pingRating
    required property int downloadRating
    required property int uploadRating
    required property real pingFill
    required property real downloadFill
    required property real uploadFill

    implicitWidth: 360
    implicitHeight: column.height

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: AppTheme.card
    }

    Column {
        id: column
        width: parent.width

        ProxyListItemWidget {
            objectName: "speedResultProxy"
            width: parent.width
            flat: true
            ip: root.ip
            countryId: root.countryId
            countryName: root.countryName
            typeLabel: root.typeLabel
            badge: root.badge
            todaysTraffic: root.todaysTraffic
            showTraffic: false
        }

        Repeater {
            model: [
                { name: "speedPing", label: Tr.speedPing,
                  value: root.pingMeasured ? Tr.speedPingMs(root.pingText) : root.pingText,
                  rating: root.pingRating, fill: root.pingFill },
                { name: "speedDownload", label: Tr.speedDownload,
                  value: root.downloadMeasured ? Tr.cardSpeed(root.downloadText) : root.downloadText,
                  rating: root.downloadRating, fill: root.downloadFill },
                { name: "speedUpload", label: Tr.speedUpload,
                  value: root.uploadMeasured ? Tr.cardSpeed(root.uploadText) : root.uploadText,
                  rating: root.uploadRating, fill: root.uploadFill }
            ]
            delegate: Column {
                id: figure
                required property var modelData
                objectName: modelData.name
                width: column.width

                Divider { width: parent.width }
                Item { width: 1; height: 14 }
                Item {
                    x: 16
                    width: parent.width - 32
                    height: valueText.implicitHeight
                    AppText {
                        text: figure.modelData.label
                        color: AppTheme.secondaryText
                        textStyle: AppTheme.textScheme.body14Regular
                    }
                    AppText {
                        id: valueText
                        objectName: figure.modelData.name + "Value"
                        anchors.right: parent.right
                        text: figure.modelData.value
                        textStyle: AppTheme.textScheme.body14Medium
                    }
                }
                Item { width: 1; height: 10 }
                CustomLinearProgressIndicator {
                    objectName: figure.modelData.name + "Bar"
                    x: 16
                    width: parent.width - 32
                    value: figure.modelData.fill
                    // Three colours a rating: the fill's two, then its glow.
                    colors: [AppTheme.progressIndicatorColors[3 * figure.modelData.rating],
                             AppTheme.progressIndicatorColors[3 * figure.modelData.rating + 1]]
                    glowColor: AppTheme.progressIndicatorColors[3 * figure.modelData.rating + 2]
                }
                Item { width: 1; height: 16 }
            }
        }
    }
}
