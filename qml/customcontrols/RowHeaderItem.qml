import QtQuick 2.15
import QtQuick.Controls 2.15

// The title of one column of a list.
Label {
    property string fieldName: ""
    height: parent ? parent.height : 35
    text: fieldName
    color: "#cccccc"
    font.pixelSize: 17
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
}
