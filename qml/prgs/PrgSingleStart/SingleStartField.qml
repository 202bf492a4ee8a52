import QtQuick 2.15
import "../../customcontrols"

// A field of the timing screen: the worker of its area binds it by its
// objectName and learns from checkFocus() that the operator entered it.
TextFieldItem {
    signal checkFocus()

    readOnly: true
    width: 140
    height: 42
    font.pixelSize: 22
    onActiveFocusChanged: {
        if (activeFocus)
            checkFocus()
    }
}
