import QtQuick
import QtQuick.Shapes
import Tavrinor

// A filled box whose top and bottom corners are rounded separately.
Shape {
    id: root

    property color color: AppTheme.card
    property real radiusTop: 0
    property real radiusBottom: 0

    antialiasing: true

    ShapePath {
        fillColor: root.color
        strokeWidth: -1
        startX: root.radiusTop
        startY: 0
        PathLine { x: root.width - root.radiusTop; y: 0 }
        PathArc { x: root.width; y: root.radiusTop; radiusX: root.radiusTop; radiusY: root.radiusTop }
        PathLine { x: root.width; y: root.height - root.radiusBottom }
        PathArc { x: root.width - root.radiusBottom; y: root.height; radiusX: root.radiusBottom; radiusY: root.radiusBottom }
        PathLine { x: root.radiusBottom; y: root.height }
        PathArc { x: 0; y: root.height - root.radiusBottom; radiusX: root.radiusBottom; radiusY: root.radiusBottom }
        PathLine { x: 0; y: root.radiusTop }
        PathArc { x: root.radiusTop; y: 0; radiusX: root.radiusTop; radiusY: root.radiusTop }
    }
}
