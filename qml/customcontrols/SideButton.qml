import QtQuick 2.15

// A side key of the program screens. A key whose swipe is enabled tells a
// swipe over it (left or right) instead of a click; a key that fits its
// text shrinks the label's font until the text fits.
Rectangle {
    id: sideButton
    property int type: 0
    property string text: ""
    property bool swipeEnabled: false
    property bool fitText: false
    property color textColor: "#363636"
    property int pixelSize: 16
    readonly property alias textButton: label

    signal clickedEvent()
    signal fontInfoChanged()
    signal swiped(string direction)

    height: 64
    width: 50
    radius: 3
    color: "#eee230"
    Behavior on width { NumberAnimation { duration: 600 } }

    Text {
        id: label
        objectName: "textButton"
        anchors.fill: parent
        anchors.margins: 4
        text: sideButton.text
        color: sideButton.textColor
        font.pixelSize: sideButton.pixelSize
        fontSizeMode: sideButton.fitText ? Text.Fit : Text.FixedSize
        minimumPixelSize: 6
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        onFontChanged: sideButton.fontInfoChanged()
        onContentWidthChanged: sideButton.fontInfoChanged()
    }
    SwipeArea {
        // A swipe told is no click as well.
        property bool hasSwiped: false
        anchors.fill: parent
        onPressedEvent: hasSwiped = false
        onClickedEvent: {
            if (!hasSwiped)
                sideButton.clickedEvent()
        }
        onSwipe: {
            if (!sideButton.swipeEnabled || (direction !== "left" && direction !== "right"))
                return
            hasSwiped = true
            sideButton.swiped(direction)
        }
    }
}
