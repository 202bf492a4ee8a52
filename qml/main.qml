import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    id: mainForm
    objectName: "MainForm"
    width: 800
    height: 480
    visible: true
    color: "#1c1c1c"

    Text {
        anchors.centerIn: parent
        color: "white"
        font.pixelSize: 24
        text: Qt.application.name
    }
}
