import QtQuick 2.15

// A caption over a field of an area.
Column {
    property alias caption: captionText.text

    spacing: 2

    Text {
        id: captionText
        color: "#949494"
        font.pixelSize: 13
    }
}
