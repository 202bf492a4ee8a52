import QtQuick 2.15
import QtTest 1.15
import "qrc:/forms"

// The text-board emulator window: the sixteen board lines, the text lines
// that the open race's displayboard sends shown on their boards' lines, its
// configuration frames on none, and a picture of the window kept for a
// person to look at.
Item {
    id: stage
    width: 800
    height: 480

    Component {
        id: windowComponent
        PanneroEmulator {}
    }

    TestCase {
        id: testCase
        name: "PanneroEmulator"
        when: windowShown

        property var root: null
        property var window: null

        function initTestCase() {
            qmlWarnings.watch()
        }

        function cleanup() {
            if (root !== null) {
                root.hidePanneroEmulatorForm()
                root.mainForm.close()
                root.destroy()
                root = null
            }
            window = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function boardLine(address) {
            return window.lineRepeater.itemAt(address)
        }
        function shownTexts() {
            var texts = []
            for (var address = 0; address < window.lineRepeater.count; ++address)
                texts.push(boardLine(address).lineText.text)
            return texts
        }
        function keepPicture(item, name) {
            var saved = false
            verify(item.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDirectory + "/" + name)
            }))
            tryVerify(function() { return saved }, 5000, "the picture " + name + " is kept")
        }

        function test_withoutARaceTheSixteenLinesShowBlank() {
            window = createTemporaryObject(windowComponent, stage)
            verify(window !== null)
            compare(window.title, "Displayboard emulator")
            compare(window.lines.source, null)
            window.show()
            compare(window.lineRepeater.count, 16)
            var letters = []
            for (var address = 0; address < 16; ++address)
                letters.push(boardLine(address).letterText.text)
            compare(letters.join(""), "ABCDEFGHIJKLMNOP")
            compare(shownTexts(), new Array(16).fill(""))
        }

        function test_theRaceBoardsTextLinesShowAndItsConfigurationFramesDoNot() {
            testRace.openInFile("SI_AS")
            root = Qt.createComponent("qrc:/main.qml").createObject(testCase)
            verify(root !== null)
            window = root.showPanneroEmulatorForm()
            verify(window !== null)
            compare(root.winPanneroEmulator, window)
            compare(window.height, window.defaultHeight)
            verify(window.lines.source !== null)

            verify(testRace.sendBoardText(0 * 256 + 0, "BIB 12"))
            verify(testRace.sendBoardText(2 * 256 + 5, "1:02.35"))
            // The board blank is sent as its own byte and shows as a blank.
            verify(testRace.sendBoardText(15 * 256 + 0, "LAST\u00FF\u00FFLINE"))
            tryCompare(boardLine(0).lineText, "text", "BIB 12")
            tryCompare(boardLine(2).lineText, "text", "     1:02.35")
            tryCompare(boardLine(15).lineText, "text", "LAST  LINE")

            // The frames reach the window in the order they were sent: once
            // the line sent after the configuration shows, the configuration
            // has come and gone.
            var before = shownTexts()
            verify(testRace.sendBoardConfiguration())
            verify(testRace.sendBoardText(1 * 256 + 0, "AFTER"))
            tryCompare(boardLine(1).lineText, "text", "AFTER")
            before[1] = "AFTER"
            compare(shownTexts(), before)

            keepPicture(window.contentItem, "pannero-emulator.png")
        }
    }
}
