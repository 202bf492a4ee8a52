import QtQuick 2.15
import QtQuick.Window 2.15

// The separate windows of the desktop edition: the pages' palette and
// metrics on a window of its own.
Window {
    id: baseWindow
    property int defaultWidth: 800
    property int defaultHeight: 480
    property alias form: form
    width: defaultWidth
    height: defaultHeight
    color: form.colorBackground

    BaseForm {
        id: form
        anchors.fill: parent
    }
}
