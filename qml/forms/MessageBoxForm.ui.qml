import QtQuick 2.15
import "../customcontrols"

AppStackItem {
    id: form
    anchors.fill: parent
    color: "transparent"
    visible: false
    bottomButtonsVisible: true

    property alias backdrop: backdrop
    property alias headerBand: headerBand
    property alias headerLabel: headerLabel
    property alias keyItem: keyItem

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: form.colorBackgroundMessageBox
        opacity: 0.5
    }

    Rectangle {
        id: headerBand
        width: parent.width
        height: 132
        anchors.verticalCenter: parent.verticalCenter
        color: form.colorMessageBox

        Text {
            id: headerLabel
            anchors.fill: parent
            anchors.margins: 10
            color: form.colorText
            font.pixelSize: 26
            fontSizeMode: Text.Fit
            minimumPixelSize: 10
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    // Takes the keys while the box shows.
    Item {
        id: keyItem
        focus: true
        signal keyPressed(var event)
        Keys.onPressed: keyPressed(event)
    }
}
