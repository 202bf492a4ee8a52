import QtQuick 2.15

// A list row that slides aside to show its delete button.
Rectangle {
    id: rowDel

    // The row's content, usually a RowDelItem.
    property Item control: null
    property bool deleteVisible: flick.contentX > 0
    property bool isFlickable: true
    property int deleteWidth: 100
    // What deleteRow hands on: the delegate's model entry.
    property var rowModel: null

    signal deleteRow(var model)

    function resetRow() {
        flick.contentX = 0
    }
    function resetBounds() {
        flick.returnToBounds()
    }

    color: "transparent"
    clip: true

    Flickable {
        id: flick
        objectName: "rowDelFlick"
        anchors.fill: parent
        interactive: rowDel.isFlickable
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width + rowDel.deleteWidth
        contentHeight: height
        onMovementEnded: contentX = contentX > rowDel.deleteWidth / 2 ? rowDel.deleteWidth : 0

        Item {
            id: holder
            width: flick.width
            height: flick.height
        }
        Rectangle {
            id: deleteButton
            objectName: "deleteButton"
            // Beside the row in the slid content, so that it takes the
            // click once the row slid aside.
            x: flick.width
            width: rowDel.deleteWidth
            height: flick.height
            color: "#d12f2f"
            visible: rowDel.deleteVisible
            Text {
                anchors.centerIn: parent
                text: qsTr("Delete")
                color: "white"
                font.pixelSize: 17
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    rowDel.resetRow()
                    rowDel.deleteRow(rowDel.rowModel)
                }
            }
        }
    }
    onControlChanged: {
        if (control)
            control.parent = holder
    }
}
