import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../menu"

// The layout of the phases and signals page: its settings in one column,
// the picture of the course through the chosen lines beside them.
SettingsPage {
    id: settingsPhasesShowJumping
    objectName: "settingsPhasesShowJumping"
    initialMaxColumns: 1
    initialMaxRows: 3

    property bool isDataForResultsChanged: false
    property alias trackImage: trackImage

    Rectangle {
        id: trackFrame
        x: 400
        y: 9 + settingsPhasesShowJumping.topRect.height
        width: 322
        height: 282
        color: "transparent"
        border.width: 1
        border.color: "#949494"

        Image {
            id: trackImage
            objectName: "trackImage"
            anchors.fill: parent
            anchors.margins: 1
            fillMode: Image.PreserveAspectFit
            Behavior on source {
                SequentialAnimation {
                    NumberAnimation { target: trackImage; property: "opacity"; to: 0; duration: 100 }
                    PropertyAction { target: trackImage; property: "source" }
                    NumberAnimation { target: trackImage; property: "opacity"; to: 1; duration: 100 }
                }
            }
        }
    }
}
