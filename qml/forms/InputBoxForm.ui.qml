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
    property alias textField: textField
    property alias textData: textData

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: form.colorBackgroundMessageBox
        opacity: 0.5
    }

    Rectangle {
        id: band
        width: parent.width
        height: 160
        anchors.verticalCenter: parent.verticalCenter
        color: form.colorMessageBox

        Column {
            anchors.centerIn: parent
            spacing: 10

            Text {
                id: headerLabel
                width: 760
                height: 36
                color: form.colorText
                font.pixelSize: 26
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            TextFieldItem {
                id: textField
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                height: 40
                font.pixelSize: 26
                reversed: true
                focus: true
                selectAllWhenFocused: true
                signal keyPressed(var event)
                Keys.onPressed: keyPressed(event)
            }
            Text {
                id: textData
                width: 760
                height: 26
                color: form.colorText
                font.pixelSize: 18
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
        }
    }
}
