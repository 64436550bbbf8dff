import QtQuick
import Qt5Compat.GraphicalEffects

// The tint ImageBuilder lays over a network raster: its own file, so that
// the effects module loads only for such a picture.
ColorOverlay {
    objectName: "imageTintOverlay"
}
