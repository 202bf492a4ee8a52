import QtQuick 2.15

// One track marker of a stack of the dual timer's track diagram: the
// track's colour picture with its letter or bib. Pressed it is selected; its
// icon can then be dragged over the whole track diagram and dropped on any
// stack, which moves the marker there.
MouseAreaItem {
    id: draggable

    property int defaultWidth: 64
    property int defaultHeight: 54
    property int itemIndex: 0
    property bool isSelected: false
    property bool isImageReversed: false
    property var draggableArea: null
    // The stack the marker rests in, and the marker's row there.
    property var ownerStack: null
    property string imageName: ""
    property string markerText: ""

    signal startDragging()
    signal endDragging()

    width: defaultWidth
    height: defaultHeight
    drag.target: icon

    function isOver(posX, posY) {
        return posX >= x && posX < x + width && posY >= y && posY < y + height
    }
    // Left and right padding of the marker's text: none for a letter.
    function textPadding(left) {
        if (markerText.length <= 1)
            return 0
        if (left)
            return isImageReversed ? 10 : 16
        return isImageReversed ? 16 : 10
    }

    onPressed: {
        startDragging()
        isSelected = true
    }
    onCanceled: {
        endDragging()
        isSelected = false
    }
    onReleased: {
        icon.Drag.drop()
        endDragging()
        isSelected = false
    }

    Rectangle {
        id: icon
        objectName: "markerIcon"
        width: 60
        height: 50
        radius: 4
        color: draggable.isSelected ? "#AAFFFF00" : "transparent"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        Drag.active: draggable.drag.active
        Drag.source: draggable
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2

        Image {
            anchors.centerIn: parent
            source: draggable.imageName !== "" ? "qrc:/resources/" + draggable.imageName : ""
            mirror: draggable.isImageReversed
        }
        Text {
            objectName: "markerText"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            leftPadding: draggable.textPadding(true)
            rightPadding: draggable.textPadding(false)
            font.pixelSize: 32
            minimumPixelSize: 6
            fontSizeMode: Text.Fit
            color: "#252525"
            text: draggable.markerText
        }

        states: State {
            when: icon.Drag.active && draggable.draggableArea !== undefined && draggable.draggableArea !== null
            ParentChange { target: icon; parent: draggable.draggableArea }
            AnchorChanges {
                target: icon
                anchors.horizontalCenter: undefined
                anchors.verticalCenter: undefined
            }
        }
    }
}
