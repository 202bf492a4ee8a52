import QtQuick 2.15
import "../customcontrols"

AppStackItem {
    id: form
    anchors.fill: parent
    color: "transparent"
    visible: false
    bottomButtonsVisible: true

    property int rowIndexWidth: 65
    property int bibNumberWidth: 65
    property int timeWidth: 126
    property int logicalWidth: 100
    property int physicalWidth: 105
    property int netTimeWidth: 105
    property bool showBibNumber: true
    property bool showNetTime: false

    property alias backdrop: backdrop
    property alias headerLabel: headerLabel
    property alias listViewRawEvents: listViewRawEvents

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: form.colorBackgroundMessageBox
        opacity: 0.95
    }

    Rectangle {
        id: headerBand
        x: form.marginLeftForm
        y: 30
        width: parent.width - form.marginLeftForm - form.marginRightForm
        height: 65
        color: form.colorMessageBox
        border.width: 1
        border.color: form.colorBorder

        Text {
            id: headerLabel
            anchors.fill: parent
            anchors.margins: 6
            color: form.colorText
            font.pixelSize: 20
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    RowHeader {
        id: rowHeader
        x: headerBand.x
        y: headerBand.y + headerBand.height + 5
        width: headerBand.width
        height: 35

        RowHeaderItem {
            width: form.rowIndexWidth
            fieldName: "#"
        }
        RowHeaderItem {
            width: form.bibNumberWidth
            visible: form.showBibNumber
            fieldName: qsTr("Bib")
        }
        RowHeaderItem {
            width: form.timeWidth
            fieldName: qsTr("Time")
        }
        RowHeaderItem {
            width: form.logicalWidth
            fieldName: qsTr("Logical")
        }
        RowHeaderItem {
            width: form.physicalWidth
            fieldName: qsTr("Physical")
        }
        RowHeaderItem {
            width: form.netTimeWidth
            visible: form.showNetTime
            fieldName: qsTr("Net Time")
        }
    }

    ListViewItem {
        id: listViewRawEvents
        x: rowHeader.x
        y: rowHeader.y + rowHeader.height
        width: rowHeader.width
        height: parent.height - y - form.heightBottomButtons - 5
        focus: true
        keyNavigationEnabled: true
        signal keyPressed(var event)
        Keys.onPressed: keyPressed(event)
    }
}
