import QtQuick
import Tavrinor

// The text button of the screens, with the standard colours of its type.
TextButtonWidget {
    objectName: "defaultTextButton"
}
