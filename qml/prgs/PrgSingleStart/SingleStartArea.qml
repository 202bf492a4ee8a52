import QtQuick 2.15
import QtQuick.Controls 2.15

// One area of the timing screen (start, intermediate or arrival): its title
// over a row of captioned fields.
Rectangle {
    property alias title: titleText.text
    default property alias fields: row.data

    color: "#252525"
    border.color: "#6b6b6b"
    radius: 4
    height: 110

    Text {
        id: titleText
        x: 10
        y: 6
        color: "#eee230"
        font.pixelSize: 18
    }
    Row {
        id: row
        x: 10
        y: 36
        spacing: 12
    }
}
