import QtQuick
import Tavrinor

// Stands for CountriesScreen until its screen arrives.
RoutePage {
    objectName: "countriesScreen"

    ScreenPlaceholder {
        anchors.fill: parent
        title: "CountriesScreen"
    }
}
