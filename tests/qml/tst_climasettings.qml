import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/menu"

// The weather station's settings page shows the station's settings and
// hands each change to it; a bound that the station does not take is
// refused on the page.
Item {
    id: stage
    width: 800
    height: 455

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: settingsComponent
        ClimaSettings {}
    }

    TestCase {
        id: testCase
        name: "ClimaSettings"
        when: windowShown

        property var page: null

        function initTestCase() {
            qmlWarnings.watch()
        }
        function init() {
            clima.isUsingClimaProbe = false
            clima.isPrintClimaEnabled = false
            clima.repeatitionTimeClima = 0
            clima.windowClimaProbe = 3
            tryCompare(stack, "busy", false)
            page = stack.push(settingsComponent, {}, StackView.Immediate)
            verify(page !== null)
            compare(page.initializing, false)
        }
        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
            wait(0)
            compare(qmlWarnings.take(), [])
        }
        function control(id) {
            var found = page.controlOf(id)
            verify(found !== null, id)
            return found
        }
        function typeNumber(id, text) {
            var field = control(id)
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (var i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
            keyClick(Qt.Key_Return)
        }

        function test_thePageShowsTheStationsSettings() {
            compare(page.formTitle, "Weather Station")
            compare(page.listSettings.map(function(setting) { return setting.title }),
                    ["Station in use", "Print at finish",
                     "Printout every", "Averaging window"])
            compare(control("isUsingClimaProbe").checked, false)
            compare(control("windowClimaProbe").text, "3")
        }

        function test_eachChangeGoesToTheStation() {
            control("isUsingClimaProbe").forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(clima.isUsingClimaProbe, true)
            control("isPrintClimaEnabled").forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(clima.isPrintClimaEnabled, true)
            typeNumber("repeatitionTimeClima", "60")
            compare(Number(clima.repeatitionTimeClima), 60)
            typeNumber("windowClimaProbe", "5")
            compare(clima.windowClimaProbe, 5)
            typeNumber("windowClimaProbe", "0")
            compare(clima.windowClimaProbe, 5, "a window below a second is refused")
            var picture = false
            verify(page.grabToImage(function(result) {
                picture = result.saveToFile(screenshotDirectory + "/climasettings.png")
            }))
            tryVerify(function() { return picture }, 5000)
        }
    }
}
