import QtQuick 2.15
import "../customcontrols"

AppStackItem {
    id: form
    anchors.fill: parent
    color: "transparent"
    visible: false
    bottomButtonsVisible: true

    property alias backdrop: backdrop
    property alias headerLabel: headerLabel
    property alias comboBox: comboBox

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: form.colorBackgroundMessageBox
        opacity: 0.5
    }

    Rectangle {
        id: headerBand
        y: 149
        width: parent.width
        height: 66
        color: form.colorMessageBox

        Text {
            id: headerLabel
            anchors.fill: parent
            anchors.margins: 8
            color: form.colorText
            font.pixelSize: 26
            fontSizeMode: Text.Fit
            minimumPixelSize: 14
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        id: comboBand
        y: 215
        width: parent.width
        height: 66
        color: form.colorMessageBox

        ComboBoxItem {
            id: comboBox
            anchors.centerIn: parent
            width: 250
            height: 40
            fontPixelSize: 26
            focus: true
            returnOpensList: false
            signal keyPressed(var event)
            Keys.onPressed: keyPressed(event)
        }
    }
}
