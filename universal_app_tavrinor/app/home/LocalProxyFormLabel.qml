import QtQuick
import Tavrinor

// The label above a field of the own-proxy form.
AppText {
    objectName: "localProxyFormLabel"
    textStyle: AppTheme.textScheme.compact16SemiBold
    color: AppTheme.white
    elide: Text.ElideRight
}
