import QtQuick 2.15

// The next entries of the open race's current run to start, in their order,
// in a window of its own that the main window shows and hides.
OnlineStartingListForm {
    id: onlineStartingList

    // The start time of an entry as the time of day; nothing without one.
    function getStartTime(startTime) {
        if (startTime === undefined || startTime === null || isNaN(startTime))
            return ""
        return Qt.formatTime(startTime, "hh:mm:ss")
    }
    // The surname and the name, joined and trimmed.
    function fullName(surname, name) {
        return ((surname === undefined || surname === null ? "" : surname) + " "
                + (name === undefined || name === null ? "" : name)).trim()
    }
}
