import QtQuick 2.15

// The label of a side key of the device beside the screen's edge, at the
// height of the key; a touch on it is the key. The text shrinks to stay
// inside the label.
Rectangle {
    id: sideKey

    property int key: 0
    property alias text: label.text
    readonly property alias label: label

    signal pressed(int key)

    width: 40
    height: 64
    radius: 3
    color: "#eee230"
    visible: text !== ""

    Text {
        id: label
        anchors.fill: parent
        anchors.margins: 3
        color: "#363636"
        font.pixelSize: 12
        font.bold: true
        fontSizeMode: Text.Fit
        minimumPixelSize: 7
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    MouseArea {
        anchors.fill: parent
        onClicked: sideKey.pressed(sideKey.key)
    }
}
