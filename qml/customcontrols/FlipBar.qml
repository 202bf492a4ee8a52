import QtQuick 2.15

// A two-faced bar that flips between its front and its back.
Item {
    id: flipBar
    property Item front: null
    property Item back: null
    property bool flipped: false

    function flipUp() { flipped = true }
    function flipDown() { flipped = false }
    function swap() { flipped = !flipped }
    function resync() {
        if (front)
            front.visible = !flipped
        if (back)
            back.visible = flipped
    }
    onFlippedChanged: resync()
    onFrontChanged: resync()
    onBackChanged: resync()
}
