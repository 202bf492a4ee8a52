import QtQuick 2.15
import QtTest 1.15
import "qrc:/forms"

// The paper window: what the printer prints, joined into 24-column lines on
// a white sheet, a paper feed drawn taller, the newest line in view; and the
// main window's way of showing it.
Item {
    id: stage
    width: 800
    height: 480

    Component {
        id: windowComponent
        Printout {}
    }

    TestCase {
        id: testCase
        name: "Printout"
        when: windowShown

        property var root: null
        property var window: null

        function initTestCase() {
            qmlWarnings.watch()
        }

        function init() {
            printoutPaper.clear()
        }

        function cleanup() {
            if (root !== null) {
                root.hidePrintoutForm()
                root.mainForm.close()
                root.destroy()
                root = null
            }
            // The window goes before its paper is cleared under it.
            if (window !== null && window !== root)
                window.destroy()
            window = null
            wait(0)
            printoutPaper.clear()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function shownLines() {
            var lines = []
            window.paperLines.forceLayout()
            for (var row = 0; row < window.paperLines.count; ++row) {
                var item = window.paperLines.itemAtIndex(row)
                lines.push(item === null ? "<not shown>" : item.text)
            }
            return lines
        }

        function test_thePrintedPiecesShowAs24ColumnLines() {
            window = createTemporaryObject(windowComponent, stage)
            verify(window !== null)
            compare(window.title, "Printout")
            compare(window.width, 350)
            compare(window.height, 400)
            window.show()

            // The name options: the label and its value are two pieces of
            // one line, the value ending with a paper feed.
            printer.printEnableNamePrintout()
            printer.printLineFeed(0)
            printoutPaper.appendPiece("ABCDEFGHIJKLMNOPQRSTUVWXYZ", false)
            printoutPaper.appendPiece("\r\n", false)
            tryCompare(window.paperLines, "count", 4)
            compare(shownLines(), ["Names printout: No", "", "ABCDEFGHIJKLMNOPQRSTUVWX", "YZ"])

            var text = window.paperLines.itemAtIndex(2)
            var fed = window.paperLines.itemAtIndex(1)
            verify(fed.height > text.height, "a paper feed is drawn taller")
            compare(text.color, Qt.rgba(0, 0, 0, 1))
            verify(text.font.family !== "")
        }

        function test_theNewestLineStaysInView() {
            window = createTemporaryObject(windowComponent, stage)
            window.show()
            for (var i = 0; i < 60; ++i)
                printoutPaper.appendPiece("line " + i + "\r\n", false)
            tryCompare(window.paperLines, "count", 60)
            tryVerify(function() { return window.paperLines.atYEnd })
            window.paperLines.forceLayout()
            var last = window.paperLines.itemAtIndex(59)
            verify(last !== null)
            compare(last.text, "line 59")
        }

        function test_theMainWindowShowsAndHidesThePaper() {
            root = Qt.createComponent("qrc:/main.qml").createObject(testCase)
            verify(root !== null)
            window = root.showPrintoutForm()
            verify(window !== null)
            compare(root.winPrintout, window)
            printer.printLineFeed(2)
            tryCompare(window.paperLines, "count", 1)
            root.hidePrintoutForm()
            compare(root.winPrintout, null)
        }
    }
}
