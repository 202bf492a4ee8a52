.pragma library

// The editable cells of the race data lists (athletes, groups, bib ranges):
// how a cell shows a value, finds its neighbours and answers the keys. The
// page stores and restores the cell; these functions only move through the
// list.

// What a cell shows of a role's value: nothing for an empty one.
function shownText(value) {
    return value === undefined || value === null ? "" : String(value)
}

// The first item named so, among items and everything inside them.
function findItem(items, name) {
    if (!items)
        return null
    if (items.objectName === name)
        return items
    var children = items.children
    for (var i = 0; i < children.length; ++i) {
        var found = findItem(children[i], name)
        if (found !== null)
            return found
    }
    return null
}

// Selects the row and opens its cell of that name for typing; false when
// the row is not in the list.
function editCell(list, row, name) {
    if (row < 0 || row >= list.count)
        return false
    list.currentIndex = row
    var cell = findItem(list.currentItem, name)
    if (cell !== null)
        cell.forceActiveFocus()
    return cell !== null
}

// Gives the focus back to the list itself: the list keeps the cell as the
// focused item of its scope until the cell lets go.
function leaveCell(list, cell) {
    cell.focus = false
    list.forceActiveFocus()
}

// A key in the cell of a row: Return and Enter store the cell and go back
// to the list, Escape leaves the cell as it was, Down and Up store it and
// open the same cell of the next or previous row. True when the key was one
// of them.
function cellKeyPressed(list, row, cell, key, store, restore) {
    switch (key) {
    case Qt.Key_Return:
    case Qt.Key_Enter:
        store()
        leaveCell(list, cell)
        return true
    case Qt.Key_Escape:
        restore()
        leaveCell(list, cell)
        return true
    case Qt.Key_Down:
    case Qt.Key_Up:
        var next = row + (key === Qt.Key_Down ? 1 : -1)
        store()
        editCell(list, next, cell.objectName)
        return true
    }
    return false
}

// Writes a typed value into the role of a row of the proxy; true when the
// model took it.
function writeRole(proxy, row, role, value) {
    return proxy.setData(proxy.index(row, 0), value, proxy.roleKey(role))
}
