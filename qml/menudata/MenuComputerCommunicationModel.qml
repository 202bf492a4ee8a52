import QtQuick 2.15

// The communication with a computer, in a race menu.
ListModel {
    objectName: "MenuComputerCommunicationModel"

    function reload() {
        clear()
        append({ name: "DownloadData", text: qsTr("Download offline data to PC"),
                 title: qsTr("Download offline data to PC"), page: "OffLineDataTransmission.qml" })
        if (prgPcOnline !== null)
            append({ name: "UploadData", text: qsTr("Upload data from PC"), title: qsTr("Upload data from PC"),
                     page: "UploadData.qml" })
    }

    Component.onCompleted: reload()
}
