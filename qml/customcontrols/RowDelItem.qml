import QtQuick 2.15

// The content of a RowDel row: the cells go in as children.
Rectangle {
    id: rowDelItem

    property var list: null
    property int leftPadding: 0
    property int rightPadding: 0
    property bool showTopLine: false
    property color colorBottomBorder: "#666666"
    property bool isSelected: false
    default property alias cells: row.data

    signal rowSelecting()
    signal rowSelected()
    signal rowDoubleClicked()
    signal rowPressAndHold()

    color: isSelected ? "#eee230" : "#363636"

    Rectangle {
        width: parent.width
        height: 1
        visible: rowDelItem.showTopLine
        color: rowDelItem.colorBottomBorder
    }
    Row {
        id: row
        anchors.fill: parent
        anchors.leftMargin: rowDelItem.leftPadding
        anchors.rightMargin: rowDelItem.rightPadding
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: rowDelItem.colorBottomBorder
    }
    MouseArea {
        anchors.fill: parent
        z: -1
        onPressed: rowDelItem.rowSelecting()
        onClicked: rowDelItem.rowSelected()
        onDoubleClicked: rowDelItem.rowDoubleClicked()
        onPressAndHold: rowDelItem.rowPressAndHold()
    }
}
