import QtQuick 2.15
import "../customcontrols"

// The receipt printer's paper: the printed lines on a white sheet, the
// newest at the bottom, in a window of its own that the main window shows
// and hides. A paper feed leaves a little more room under its line.
BaseWindow {
    id: printout
    objectName: "winPrintout"
    title: qsTr("Printout")
    // A display only: the keys stay with the device's screen.
    flags: Qt.Window | Qt.WindowDoesNotAcceptFocus
    defaultWidth: 350
    defaultHeight: 400

    property int margin: 10
    property int characterSize: 14
    property int feedSpace: 4
    property alias paperLines: paperLines

    // A piece of text for the paper, as the printer hands on its own: the
    // paper keeps the pieces as lines of 24 columns, the last 5,000 of them.
    function addText(text, largeLF) {
        if (printoutPaper !== null)
            printoutPaper.appendPiece(text, largeLF === true)
        addNexText()
    }
    // Brings the newest piece into view.
    function addNexText() {
        Qt.callLater(showNewestLine)
    }
    // The paper may have been cleared since the line came.
    function showNewestLine() {
        if (paperLines.count > 0)
            paperLines.positionViewAtEnd()
    }

    FontMetrics {
        id: paperMetrics
        font.family: printoutPaper !== null ? printoutPaper.fontFamily : "Courier New"
        font.pixelSize: printout.characterSize
    }

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    ListView {
        id: paperLines
        anchors.fill: parent
        anchors.margins: printout.margin
        clip: true
        model: printoutPaper
        boundsBehavior: Flickable.StopAtBounds
        delegate: Text {
            width: paperLines.width
            height: paperMetrics.height + (isLargeFeed ? printout.feedSpace : 0)
            text: line
            font: paperMetrics.font
            color: "black"
        }
        // The newest line shows once the view has laid out the new row.
        onCountChanged: Qt.callLater(printout.showNewestLine)
    }

    ScrollBar {
        flickable: paperLines
        anchors.top: paperLines.top
        anchors.bottom: paperLines.bottom
        anchors.right: parent.right
        anchors.rightMargin: 2
        handleColor: "#a0a0a0"
    }
}
