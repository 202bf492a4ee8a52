import QtQuick 2.15

// A label that flips over when its text changes.
Flipable {
    id: flipText

    property string text: ""
    property color color: "black"
    property int pixelSize: 12
    property int horizontalAlignment: Text.AlignHCenter
    property int verticalAlignment: Text.AlignVCenter
    property font font: Qt.font({ family: "Droid Sans" })
    // The text on the side that faces the viewer.
    readonly property string shownText: flipped ? backLabel.text : frontLabel.text

    property bool flipped: false
    property bool completed: false
    // The software renderer draws no turned side: there the text changes in
    // place.
    readonly property bool canFlip: GraphicsInfo.api !== GraphicsInfo.Software

    front: Text {
        id: frontLabel
        anchors.fill: parent
        color: flipText.color
        font.family: flipText.font.family
        font.bold: flipText.font.bold
        font.pixelSize: flipText.pixelSize
        horizontalAlignment: flipText.horizontalAlignment
        verticalAlignment: flipText.verticalAlignment
        elide: Text.ElideRight
    }
    back: Text {
        id: backLabel
        anchors.fill: parent
        color: flipText.color
        font.family: flipText.font.family
        font.bold: flipText.font.bold
        font.pixelSize: flipText.pixelSize
        horizontalAlignment: flipText.horizontalAlignment
        verticalAlignment: flipText.verticalAlignment
        elide: Text.ElideRight
    }

    transform: Rotation {
        origin.x: flipText.width / 2
        origin.y: flipText.height / 2
        axis { x: 0; y: 1; z: 0 }
        angle: flipText.flipped ? 180 : 0
        Behavior on angle { NumberAnimation { duration: 400 } }
    }

    onTextChanged: {
        if (!completed)
            return
        if (!canFlip) {
            if (flipped)
                backLabel.text = text
            else
                frontLabel.text = text
            return
        }
        if (flipped)
            frontLabel.text = text
        else
            backLabel.text = text
        flipped = !flipped
    }

    Component.onCompleted: {
        frontLabel.text = text
        completed = true
    }
}
