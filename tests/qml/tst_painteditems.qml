import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The circular gauge and the picture served by the image provider.
Item {
    id: stage
    width: 400
    height: 400

    Component {
        id: radialBar
        RadialBar {
            dialWidth: 20
            foregroundColor: "blue"
            progressColor: "red"
            textColor: "transparent"
        }
    }

    Image {
        id: picture
        cache: false
    }

    SignalSpy {
        id: imageChanges
        target: ImageProvider
        signalName: "imageChanged"
    }

    TestCase {
        id: testCase
        name: "PaintedItems"
        when: windowShown

        function initTestCase() {
            qmlWarnings.watch()
        }

        function cleanup() {
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function test_a_new_bar_is_200_square_and_squares_itself_when_painted() {
            var fresh = createTemporaryObject(radialBar, stage)
            compare(fresh.width, 200)
            compare(fresh.height, 200)
            compare(fresh.dialType, RadialBar.MinToMax)
            var bar = createTemporaryObject(radialBar, stage, { width: 300, height: 100 })
            tryCompare(bar, "width", 100)
            compare(bar.height, 100)
        }

        function test_centre_text_data() {
            return [
                { tag: "value rounded up with suffix", value: 42.2, showText: true, suffix: "%", color: "black",
                  text: "43%" },
                { tag: "suffix alone", value: 42.2, showText: false, suffix: "km/h", color: "black", text: "km/h" },
                { tag: "nothing", value: 42.2, showText: false, suffix: "", color: "black", text: "" },
                { tag: "small negative value", value: -0.4, showText: true, suffix: "", color: "black", text: "0" },
                { tag: "transparent text", value: 5, showText: true, suffix: "", color: "transparent", text: "" }
            ]
        }

        function test_centre_text(data) {
            var bar = createTemporaryObject(radialBar, stage, { value: data.value, showText: data.showText,
                                                                suffixText: data.suffix, textColor: data.color })
            compare(bar.centreText(), data.text)
        }

        function test_progress_sweep_data() {
            return [
                { tag: "half way", min: 0, max: 100, value: 50, dial: RadialBar.MinToMax, sweep: -140 },
                { tag: "zero value with a negative minimum", min: -10, max: 10, value: 0, dial: RadialBar.MinToMax,
                  sweep: 0 },
                { tag: "equal bounds", min: 5, max: 5, value: 7, dial: RadialBar.MinToMax, sweep: 0 },
                { tag: "full dial", min: 0, max: 100, value: 25, dial: RadialBar.FullDial, sweep: -90 }
            ]
        }

        function test_progress_sweep(data) {
            var bar = createTemporaryObject(radialBar, stage, { minValue: data.min, maxValue: data.max,
                                                                value: data.value, dialType: data.dial })
            compare(bar.progressSweep(), data.sweep)
        }

        // The arcs run from the lower left clockwise; the gap of the dial is
        // at the bottom.
        function test_paints_dial_and_progress_data() {
            return [
                { tag: "half way", dial: RadialBar.MinToMax, value: 50, left: "red", right: "blue", bottom: "none" },
                { tag: "no progress at zero", dial: RadialBar.MinToMax, value: 0, left: "blue", right: "blue",
                  bottom: "none" },
                { tag: "full dial", dial: RadialBar.FullDial, value: 0, left: "blue", right: "blue",
                  bottom: "blue" },
                { tag: "no dial", dial: RadialBar.NoDial, value: 0, left: "none", right: "none", bottom: "none" }
            ]
        }

        function test_paints_dial_and_progress(data) {
            var bar = createTemporaryObject(radialBar, stage, { dialType: data.dial, value: data.value })
            verify(waitForRendering(bar))
            var image = grabImage(bar)
            var colourAt = function(x, y) {
                var c = image.pixel(x, y)
                // The window's own background shows where nothing is drawn.
                if (c.a < 0.5 || (c.r > 0.9 && c.g > 0.9 && c.b > 0.9))
                    return "none"
                return c.r > 0.5 && c.b < 0.5 ? "red" : c.b > 0.5 && c.r < 0.5 ? "blue" : "other"
            }
            compare(colourAt(10, 100), data.left)
            compare(colourAt(190, 100), data.right)
            compare(colourAt(100, 190), data.bottom)
        }

        function test_the_provider_serves_the_last_picture() {
            imageChanges.clear()
            picture.source = "image://images/first"
            tryCompare(picture, "status", Image.Ready)
            compare(picture.implicitWidth, 160, "the default picture")
            compare(picture.implicitHeight, 96)

            testImages.show("red", 40, 20)
            testImages.show("red", 40, 20)
            compare(imageChanges.count, 1, "an equal picture changes nothing")
            picture.source = "image://images/second"
            tryCompare(picture, "implicitWidth", 40)
            compare(picture.implicitHeight, 20)

            picture.sourceSize = Qt.size(20, 20)
            picture.source = "image://images/third"
            tryCompare(picture, "implicitWidth", 20)
            compare(picture.implicitHeight, 10, "scaled into the box, keeping its shape")
            picture.sourceSize = Qt.size(0, 0)

            testImages.clear()
            compare(imageChanges.count, 2)
            picture.source = "image://images/fourth"
            tryCompare(picture, "implicitWidth", 160)
        }
    }
}
