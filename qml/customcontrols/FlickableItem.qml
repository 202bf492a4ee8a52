import QtQuick 2.15

// A plain flickable area.
Flickable {
    clip: true
    boundsBehavior: Flickable.StopAtBounds
}
