import QtQuick 2.15
import QtQuick.Controls 2.15

// An editable cell of a list row.
TextField {
    id: cell
    property var list: null
    property var item: null
    property Item nextItem: null
    property Item prevItem: null
    property bool textEditable: true
    property bool separatorVisible: true
    property bool acceptOnExit: true
    property bool selectAllWhenFocused: false
    property bool canExport: true
    property bool canBeEmpty: false
    property bool autosize: false

    signal rowSelected()
    signal rowSelecting()
    signal rowDoubleClicked()
    signal rowPressAndHold()

    readOnly: !textEditable
    color: "white"
    font.pixelSize: 17
    background: Rectangle {
        color: "transparent"
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: "#666666"
            visible: cell.separatorVisible
        }
    }
    onActiveFocusChanged: {
        if (activeFocus) {
            rowSelecting()
            if (selectAllWhenFocused)
                selectAll()
            rowSelected()
        }
    }
    onPressAndHold: rowPressAndHold()
    Keys.onTabPressed: {
        if (nextItem)
            nextItem.forceActiveFocus()
    }
    Keys.onBacktabPressed: {
        if (prevItem)
            prevItem.forceActiveFocus()
    }
    TapHandler {
        onDoubleTapped: cell.rowDoubleClicked()
    }
}
