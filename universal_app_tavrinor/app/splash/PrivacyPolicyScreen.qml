import QtQuick
import Tavrinor

// "/privacy_policy": the terms of the first run. "Accept" is the only way on;
// the links open the documents, whose "Back" returns here.
RoutePage {
    id: page
    objectName: "privacyPolicyScreen"

    readonly property SplashStore store: routeScope ? routeScope.get("SplashStore") : null

    MainScaffoldScreen {
        anchors.fill: parent
        showBackground: true
        bottomActionLocation: "centerFloat"
        body: Flickable {
            objectName: "privacyPolicyContent"
            contentWidth: width
            contentHeight: column.height + 90
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: 376
                x: Math.round((parent.width - width) / 2)
                topPadding: 40
                spacing: 16

                ImageBuilder {
                    objectName: "proxyRobotPicture"
                    width: parent.width
                    height: Math.round(width * 260 / 360)
                    source: "assets/images/proxy_robot.png"
                    fillMode: Image.PreserveAspectFit
                }

                // The plain logo: taps here do not count towards the developer panel.
                Image {
                    objectName: "termsLogo"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 160
                    height: 48
                    source: "qrc:/qt/qml/Tavrinor/assets/images/logo.svg"
                    sourceSize: Qt.size(width * 2, height * 2)
                }

                AppText {
                    objectName: "welcomeHeading"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textStyle: AppTheme.textScheme.compact24Bold
                    text: Tr.splashWelcome
                }

                LinkParagraph {
                    objectName: "termsParagraph"
                    width: parent.width
                    textStyle: AppTheme.textScheme.body14Regular
                    pieces: [
                        { text: Tr.splashTermsLeadIn },
                        { text: Tr.splashTermsOfUse, link: "agreement" },
                        { text: Tr.splashTermsJoiner },
                        { text: Tr.splashThePrivacyPolicy, link: "policy" }
                    ]
                    linkAction: function (link) {
                        NavigationService.push("/information", link === "policy"
                            ? { title: Tr.splashPrivacyPolicyTitle, contentKey: "policy" }
                            : { title: Tr.splashTermsOfUse, contentKey: "agreement" })
                    }
                }
            }
        }
        bottomAction: DefaultTextButtonWidget {
            objectName: "acceptButton"
            width: 376
            type: WidgetEnums.ButtonType.primary
            text: Tr.splashAccept
            isLoading: page.store ? page.store.isLoadingAcceptTerms : false
            tapAction: function () { page.store.startAcceptTerms() }
        }
    }
}
