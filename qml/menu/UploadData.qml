import QtQuick 2.15
import "../customcontrols"

// Lists uploaded from a computer on the serial input: the page only shows
// what the upload reports, each message in place of the one before.
MenuPage {
    id: uploadPage
    objectName: "formUploadData"
    formTitle: qsTr("Upload data from PC")

    property alias messageLabel: messageLabel

    Connections {
        target: typeof application !== "undefined" ? application : null
        ignoreUnknownSignals: true
        function onShowFormMessage(message) { messageLabel.text = message }
    }

    Text {
        id: messageLabel
        objectName: "uploadMessage"
        anchors.centerIn: parent
        width: parent.width - 2 * uploadPage.marginLeftForm
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("Ready to receive...")
        color: "white"
        font.pointSize: 22
    }
}
