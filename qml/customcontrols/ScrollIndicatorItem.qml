import QtQuick 2.15
import QtQuick.Controls 2.15

// A coloured scroll indicator.
ScrollIndicator {
    id: indicator
    property color color: "#eee230"
    contentItem: Rectangle {
        implicitWidth: 4
        implicitHeight: 4
        color: indicator.color
        opacity: indicator.active ? 1 : 0.4
    }
}
