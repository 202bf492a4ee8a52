import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/forms"

// The displayboard emulator window of a race that emulates a pixel board:
// the picture the race's own board emulator draws, served by the image
// provider, shown at the size of the board's modules and read again after
// each page; a picture of it kept for a person to look at.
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
        name: "EmulatorPicture"
        when: windowShown

        property var window: null

        readonly property int textBoard: 13
        readonly property int font16: 2
        readonly property int font32: 3
        readonly property int hold: 0x80

        function initTestCase() {
            qmlWarnings.watch()
        }

        function cleanup() {
            window = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        // The colour of an LED's disc at its centre in a picture of the
        // window's board.
        function ledColour(image, x, y) {
            var c = image.pixel(5 * x + 2, 5 * y + 2)
            if (c.r > 0.9 && c.g < 0.1 && c.b < 0.1)
                return "lit"
            if (Math.abs(c.r - 64 / 255) < 0.02 && Math.abs(c.g - 64 / 255) < 0.02 && Math.abs(c.b - 64 / 255) < 0.02)
                return "dark"
            return "other " + c
        }
        // How many LEDs of a block are lit; -1 when one shows neither lit
        // nor dark.
        function litLeds(image, left, top, width, height) {
            var lit = 0
            for (var y = top; y < top + height; ++y) {
                for (var x = left; x < left + width; ++x) {
                    var colour = ledColour(image, x, y)
                    if (colour === "lit")
                        ++lit
                    else if (colour !== "dark")
                        return -1
                }
            }
            return lit
        }

        function openGraphicBoard(moduleRows, moduleColumns) {
            testRace.openInFile("SI_AS")
            verify(currentRace !== null)
            verify(displayboard !== null)
            currentRace.emulatorDisplayboardType = Qiv3Enum.EMULATOR_DISP_TYPE_GRAPHIC
            currentRace.emulatorDisplayboardRows = moduleRows
            currentRace.emulatorDisplayboardColumns = moduleColumns
            window = createTemporaryObject(windowComponent, stage)
            verify(window !== null)
            window.show()
        }

        function test_theBoardsPictureShowsWhatItsPagesDraw() {
            openGraphicBoard(2, 3)
            compare(window.isGraphic, true)
            verify(window.picture.visible)
            compare(window.lineRepeater.count, 16)
            compare(window.picture.width, 1920)
            compare(window.picture.height, 320)
            compare(window.width, 1920 + 2 * window.margin)
            compare(window.height, 320 + 2 * window.margin)
            tryVerify(function() {
                return window.picture.status === Image.Ready && window.picture.sourceSize.width === 1920
                        && window.picture.sourceSize.height === 320
            }, 5000, "the rebuilt board is shown")

            // The emulator takes the board's operations once its thread
            // runs: a mark is drawn until it shows, then cleared.
            var shown = window.pictureNumber
            tryVerify(function() {
                displayboard.drawText(textBoard, 0, 0, "8", 0, font32, false)
                return window.pictureNumber > shown
            }, 5000, "the emulator draws")
            shown = window.pictureNumber
            displayboard.resetRect(0, 0, 384, 64, 0)
            tryVerify(function() { return window.pictureNumber > shown }, 5000, "the mark is cleared")

            // A page: two running times in two faces and a clear, shown at
            // once when the board releases the picture.
            shown = window.pictureNumber
            displayboard.lockEmulatorDisplayboardImage(true)
            displayboard.drawText(textBoard, 2, 0, "12:34.56", hold, font32, false)
            displayboard.drawText(textBoard, 200, 40, "1:02.35", hold, font16, false)
            displayboard.resetRect(200, 40, 12, 16, hold)
            displayboard.lockEmulatorDisplayboardImage(false)
            tryVerify(function() { return window.pictureNumber > shown }, 5000, "the page is published")

            // The page shows whole: its second time is drawn last.
            var image = null
            tryVerify(function() {
                image = grabImage(window.picture)
                return litLeds(image, 200, 40, 80, 16) > 0
            }, 5000, "the picture of the page is on screen")
            compare(image.width, 1920)
            compare(ledColour(image, 0, 0), "dark")
            compare(ledColour(image, 383, 63), "dark")
            verify(litLeds(image, 0, 0, 60, 32) > 0, "the first time shows")
            compare(litLeds(image, 200, 40, 12, 16), 0, "the cleared LEDs are dark")
            compare(litLeds(image, 0, 56, 384, 8), 0, "nothing shows below the page")

            var path = screenshotDirectory + "/emulator-graphic.png"
            var saved = false
            verify(window.picture.grabToImage(function(result) { saved = result.saveToFile(path) }))
            tryVerify(function() { return saved }, 5000, "the picture is kept")
            console.log("The pixel board emulator's picture: " + path)

            // The race's zoom scales the picture and the window with it.
            currentRace.emulatorDisplayboardZoom = 0.5
            compare(window.picture.width, 960)
            compare(window.picture.height, 160)
            compare(window.width, 960 + 2 * window.margin)
        }

        function test_theTextBoardsShowWhileTheRaceEmulatesThem() {
            testRace.openInFile("SI_AS")
            currentRace.emulatorDisplayboardType = Qiv3Enum.EMULATOR_DISP_TYPE_ALPHA
            window = createTemporaryObject(windowComponent, stage)
            window.show()
            compare(window.isGraphic, false)
            verify(!window.picture.visible)
            compare(window.picture.source.toString(), "")
            compare(window.width, 640)
            verify(testRace.sendBoardText(0, "BIB 7"))
            tryCompare(window.lineRepeater.itemAt(0).lineText, "text", "BIB 7")
        }
    }
}
