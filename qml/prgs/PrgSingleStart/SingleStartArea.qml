import QtQuick 2.15
import QtQuick.Controls 2.15

// One area of the timing screen (start, intermediate or arrival): its title
// and the impulses waiting for it over a row of captioned fields, with the
// time left of its entry window along its lower edge.
Rectangle {
    id: area

    property alias title: titleText.text
    // The impulses waiting, as the program counts them ("3#1").
    property alias memory: memoryText.text
    property alias gaugeShare: gauge.share
    // The names the memory and the gauge go by.
    property string memoryName: ""
    property string gaugeName: ""
    default property alias fields: row.data
    readonly property alias titleItem: titleText
    readonly property alias memoryItem: memoryText
    readonly property alias memoryCaptionItem: memoryCaption
    readonly property alias fieldRow: row

    color: "#252525"
    border.color: "#6b6b6b"
    radius: 4
    height: 90

    Text {
        id: titleText
        objectName: "areaTitle"
        x: 8
        y: 3
        width: parent.width - memoryText.width - memoryCaption.width - 30
        color: "#eee230"
        font.pixelSize: 16
        font.bold: true
        elide: Text.ElideRight
    }
    Text {
        id: memoryCaption
        objectName: "memoryCaption"
        anchors.right: memoryText.left
        anchors.rightMargin: 6
        y: 5
        width: 70
        horizontalAlignment: Text.AlignRight
        visible: memoryText.text !== ""
        color: "#949494"
        font.pixelSize: 12
        elide: Text.ElideRight
        text: qsTr("Memory")
    }
    Text {
        id: memoryText
        objectName: area.memoryName
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 3
        width: 56
        color: "white"
        font.pixelSize: 15
        elide: Text.ElideRight
    }
    Row {
        id: row
        x: 8
        y: 24
        spacing: 6
    }
    SingleStartGauge {
        id: gauge
        objectName: area.gaugeName
        x: 4
        width: parent.width - 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
    }
}
