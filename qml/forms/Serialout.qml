import QtQuick 2.15
import QtQuick.Controls 2.15
import "../customcontrols"

// The serial output as text, in a window of its own that the main window
// shows and hides: every text the lines report is added at the end.
BaseWindow {
    id: serialout
    objectName: "winSerialout"
    title: qsTr("Serialout")
    flags: Qt.Window | Qt.WindowDoesNotAcceptFocus
    defaultWidth: 350
    defaultHeight: 400

    property alias outputText: outputText

    Connections {
        target: typeof serial !== "undefined" ? serial : null
        ignoreUnknownSignals: true
        function onNewText(text) { outputText.insert(outputText.length, text) }
    }

    ScrollView {
        anchors.fill: parent
        TextArea {
            id: outputText
            objectName: "serialoutText"
            readOnly: true
            font.family: "Times New Roman"
            font.pointSize: 16
            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
            background: Rectangle { color: "white" }
            color: "black"
        }
    }
}
