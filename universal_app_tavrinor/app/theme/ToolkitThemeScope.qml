import QtQuick
import Tavrinor

// An item whose toolkit controls below it (text fields, buttons, scroll
// bars and dialogs that take the toolkit's default colours) follow `theme`:
// the light or the dark toolkit theme. The application's own colours do not
// depend on it.
Item {
    property ToolkitTheme theme: AppTheme.lightToolkitTheme

    palette.window: theme.pageBackground
    palette.base: theme.surface
    palette.alternateBase: theme.surface
    palette.text: theme.onSurface
    palette.button: theme.primary
    palette.buttonText: theme.onPrimary
    palette.brightText: theme.onError
    palette.highlight: theme.selection
    palette.highlightedText: theme.onSurface
    palette.mid: theme.divider
}
