import QtQuick
import Tavrinor

// The own-proxy form's method sheet, in the panel: the four ways of
// authenticating, in their order, and "Cancel". Choosing one sets it on the
// form's store and closes the sheet.
ActionMenuBottomSheet {
    id: root
    objectName: "localProxyAuthenticationSheet"

    property LocalProxyFormStore store: null

    buttons: EnumTitles.localProxyAuthenticationMethods.map((title, method) => ({
        text: title,
        tapAction: function () {
            if (root.store)
                root.store.setAuthenticationMethodIndex(method)
            PanelNavigator.closeSheet()
        }
    }))
    cancelAction: function () { PanelNavigator.closeSheet() }
}
