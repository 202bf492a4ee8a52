import QtQuick 2.15
import QtQuick.Controls 2.15

// A field of the tube sequence on the vintage cars training screen:
// editable only while the sequence is in edit (F5 brings the focus); Return saves the sequence,
// Escape leaves it as it was, F5 goes on to the trials.
TextField {
    property var screen: null

    height: 30
    font.pixelSize: 14
    readOnly: screen === null || !screen.editsTubes
    onActiveFocusChanged: if (activeFocus) selectAll()
    Keys.onReturnPressed: screen.saveTubes()
    Keys.onEnterPressed: screen.saveTubes()
    Keys.onEscapePressed: screen.leaveTubes()
    Keys.onPressed: {
        if (event.key === Qt.Key_F5) {
            screen.programSoftKey(Qt.Key_F5)
            event.accepted = true
        }
    }
}
