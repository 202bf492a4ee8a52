import QtQuick 2.15

// A side key of the program screens.
Rectangle {
    id: sideButton
    property int type: 0
    property string text: ""
    property bool swipeEnabled: false
    property color textColor: "#363636"
    property int pixelSize: 16

    signal clickedEvent()
    signal fontInfoChanged()

    height: 64
    width: 50
    radius: 3
    color: "#eee230"
    Behavior on width { NumberAnimation { duration: 600 } }

    Text {
        anchors.fill: parent
        anchors.margins: 4
        text: sideButton.text
        color: sideButton.textColor
        font.pixelSize: sideButton.pixelSize
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        onFontChanged: sideButton.fontInfoChanged()
    }
    MouseArea {
        anchors.fill: parent
        onClicked: sideButton.clickedEvent()
    }
}
