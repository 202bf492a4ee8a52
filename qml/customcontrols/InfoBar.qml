import QtQuick 2.15

// The information bar: short messages that slide in over the status line,
// stay for their time and go away by themselves. Messages wait in arrival
// order; a new one never cuts the one on show.
Rectangle {
    id: infoBar
    objectName: "infoBar"

    // Where the bar waits while no message shows.
    property real hiddenY: -height
    // The message on show; empty while none shows.
    readonly property string shownMessage: state === "showInfoBar" ? txtInfoBarMetrics.text : ""
    property alias infos: infos
    property alias txtInfoBar: txtInfoBar
    property alias timerShowInfo: timerShowInfo

    width: parent ? parent.width : 800
    height: 25
    y: hiddenY
    z: 1
    opacity: 0
    color: "#0000FF"

    // Queues a message; a message equal to the last one waiting (same text
    // and colour) is not queued twice, so a repeated notice does not hold
    // the bar for its every repetition.
    function add(message, time, color) {
        if (infos.count > 0) {
            var last = infos.get(infos.count - 1)
            if (last.message === message && last.color === color)
                return
        }
        infos.append({ "message": String(message), "time": time > 0 ? time : 3000, "color": String(color) })
        if (state !== "showInfoBar")
            showFirst()
    }

    // Drops the message on show and shows the next one, if any.
    function next() {
        if (infos.count === 0)
            return
        infos.remove(0)
        if (infos.count > 0) {
            showFirst()
            timerShowInfo.restart()
        } else {
            state = ""
        }
    }

    function showFirst() {
        var info = infos.get(0)
        infoBar.color = info.color
        txtInfoBarMetrics.text = info.message
        timerShowInfo.interval = info.time
        state = "showInfoBar"
    }

    // Dark text on light backgrounds, white on the others.
    function textColorFor(background) {
        var luminance = 0.299 * background.r + 0.587 * background.g + 0.114 * background.b
        return luminance > 0.6 ? "black" : "white"
    }

    ListModel {
        id: infos
    }

    Text {
        id: txtInfoBar
        anchors.fill: parent
        font.pixelSize: 18
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: infoBar.textColorFor(infoBar.color)
        text: txtInfoBarMetrics.elidedText
    }

    TextMetrics {
        id: txtInfoBarMetrics
        font: txtInfoBar.font
        elide: Text.ElideRight
        elideWidth: infoBar.width - 10
    }

    Timer {
        id: timerShowInfo
        interval: 3000
        repeat: false
        running: false
        onTriggered: infoBar.next()
    }

    MouseArea {
        anchors.fill: parent
        onClicked: infoBar.next()
    }

    states: State {
        name: "showInfoBar"
        PropertyChanges {
            target: infoBar
            y: 0
            opacity: 1
        }
        PropertyChanges {
            target: timerShowInfo
            running: true
        }
    }

    transitions: Transition {
        id: transitionInfoBar
        NumberAnimation {
            properties: "x,y,width,height,font.pixelSize,opacity"
            duration: 600
        }
    }
}
