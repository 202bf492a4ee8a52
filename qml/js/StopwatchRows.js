.pragma library

// A row of the stopwatch's times as numbers: the results lists hand their
// values to the pages as texts, so that a channel compared with a number
// would never match.

// The row's event index (-1 without an event), logical channel, run time,
// bib number and run; null for a row the list does not hold.
function entry(proxy, row) {
    if (proxy === null || row < 0 || row >= proxy.rowCount())
        return null
    var values = proxy.get(row)
    return {
        eventIndex: values.EventIndex === undefined || values.EventIndex === "" ? -1 : Number(values.EventIndex),
        logicalChannel: Number(values.LogicalChannel),
        runTime: Number(values.RunTime) || 0,
        bibNumber: Number(values.BibNumber) || 0,
        run: Number(values.Run) || 0
    }
}

// Whether the row holds an event of that logical channel.
function isOnChannel(rowEntry, channel) {
    return rowEntry !== null && rowEntry.eventIndex >= 0 && rowEntry.logicalChannel === channel
}
