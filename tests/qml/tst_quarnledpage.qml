import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/forms"

// The Quarn LED page "Num Time (Narrow)" on two board lines of the graphic
// emulator: each line's 96 × 16 band shows its athlete's bib and running
// time and nothing shows outside the bands; a picture of it kept for a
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
        name: "QuarnLedPage"
        when: windowShown

        property var window: null

        readonly property int narrowNumTimePage: 230
        readonly property int startRunningTime: 512
        readonly property int ticksPerSecond: 50000
        readonly property int startChannel: 0
        readonly property int startFlag: 1

        function initTestCase() {
            qmlWarnings.watch()
        }

        function cleanup() {
            window = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function isLit(image, x, y) {
            var c = image.pixel(5 * x + 2, 5 * y + 2)
            return c.r > 0.9 && c.g < 0.1 && c.b < 0.1
        }
        function litLeds(image, left, top, width, height) {
            var lit = 0
            for (var y = top; y < top + height; ++y)
                for (var x = left; x < left + width; ++x)
                    if (isLit(image, x, y))
                        ++lit
            return lit
        }

        function test_bibAndRunningTimeOnTwoLines() {
            testRace.openInFile("SI_AS")
            verify(currentRace !== null)
            verify(displayboard !== null)
            currentRace.emulatorDisplayboardType = Qiv3Enum.EMULATOR_DISP_TYPE_GRAPHIC
            currentRace.emulatorDisplayboardRows = 2
            currentRace.emulatorDisplayboardColumns = 3
            window = createTemporaryObject(windowComponent, stage)
            verify(window !== null)
            window.show()
            tryVerify(function() { return window.picture.status === Image.Ready }, 5000, "the board is shown")

            // Bib 7 on course for 65 s, bib 12 for 3 s.
            var now = testRace.nowTicks()
            verify(testRace.storeEvent(7, 1, startChannel, now - 65 * ticksPerSecond, startFlag) >= 0)
            verify(testRace.storeEvent(12, 1, startChannel, now - 3 * ticksPerSecond, startFlag) >= 0)

            // The emulator takes the pages' drawing once its thread runs:
            // the pages start again, and their refresh channel passes, until
            // both bands show.
            var image = null
            tryVerify(function() {
                verify(testRace.runBoardPage(narrowNumTimePage, 0, startRunningTime, 7))
                verify(testRace.runBoardPage(narrowNumTimePage, 1, startRunningTime, 12))
                compare(testRace.refreshBoardChannel(0), 2)
                image = grabImage(window.picture)
                return litLeds(image, 0, 0, 15, 16) > 0 && litLeds(image, 0, 16, 15, 16) > 0
                        && litLeds(image, 30, 0, 66, 16) > 0 && litLeds(image, 30, 16, 66, 16) > 0
            }, 5000, "both lines show their bib and running time")
            // Each line keeps to its 16-pixel band of 96 columns.
            compare(litLeds(image, 96, 0, 288, 64), 0, "nothing right of the bands")
            compare(litLeds(image, 0, 32, 96, 32), 0, "nothing below the second line")

            var path = screenshotDirectory + "/quarn-led-num-time.png"
            var saved = false
            verify(window.picture.grabToImage(function(result) { saved = result.saveToFile(path) }))
            tryVerify(function() { return saved }, 5000, "the picture is kept")
            console.log("The Quarn LED page on two lines: " + path)
        }
    }
}
