import QtQuick 2.15

// A caption over a field of an area; the caption keeps to the width of what
// it names.
Column {
    id: captioned

    property alias caption: captionText.text
    readonly property alias captionItem: captionText

    spacing: 1

    Text {
        id: captionText
        objectName: "caption"
        width: captioned.children.length > 1 ? captioned.children[1].width : implicitWidth
        color: "#949494"
        font.pixelSize: 12
        elide: Text.ElideRight
    }
}
