import QtQuick 2.15
import QtTest 1.15

// The on-screen keyboard of the main window under the program's input
// method: it comes for a text control the operator touches and goes when a
// hardware keyboard types; while it shows, the focused control and the
// page's soft keys (with the key that confirms) stay above it, and the page
// moved up stays inside the device's screen.
TestCase {
    id: testCase
    name: "OnScreenKeyboard"
    when: windowShown

    property var root: null
    property var window: null

    function initTestCase() {
        qmlWarnings.watch()
    }

    function cleanup() {
        if (root !== null) {
            window.stack.pop(null)
            window.close()
            root.destroy()
            root = null
        }
        wait(0)
        // The keyboard's spelling aid finds no dictionary here; it says so.
        compare(qmlWarnings.take().filter(function(text) { return text.indexOf("Hunspell") < 0 }), [])
    }

    function openPage() {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        window.requestActivate()
        tryVerify(function() { return window.active })
        systemHw.touchListenerListenTo(window)
        // Pushed by its address, as the menus push pages: it is made in the
        // main window's context.
        var page = window.stack.push(Qt.resolvedUrl("KeyboardPage.qml"))
        verify(page !== null)
        return page
    }
    function panel() {
        return findChild(window, "virtualKeyboard")
    }
    // The bottom of an item and the top of the keyboard, on the window.
    function bottomOf(item) {
        return item.mapToItem(null, 0, item.height).y
    }
    function keyboardTop() {
        return panel().mapToItem(null, 0, 0).y
    }

    function test_aTouchBringsTheKeyboardAndTheConfirmKeyStaysAboveIt() {
        var page = openPage()
        mouseClick(page.field)
        tryVerify(function() { return page.field.activeFocus })
        tryVerify(function() { return panel() !== null && panel().visible }, 5000, "the keyboard shows")
        tryVerify(function() { return root.yShift < 0 }, 2000, "the page moves up")
        // Wait for the page's move to end before measuring.
        tryVerify(function() { return bottomOf(page.field) <= keyboardTop() - page.heightBottomButtons + 0.5 },
                  2000, "the field stays above the soft keys and the keyboard")
        tryVerify(function() { return Math.abs(bottomOf(page.bottomButtons) - keyboardTop()) < 1 }, 2000,
                  "the soft keys sit on the keyboard")
        var viewport = findChild(window, "screenViewport")
        verify(viewport.clip, "the page moved up stays inside the screen")

        // A key of a hardware keyboard: the keyboard goes, the page comes back.
        keyClick(Qt.Key_5)
        compare(page.field.text.indexOf("5") >= 0, true)
        tryVerify(function() { return !panel().visible }, 2000, "the keyboard goes")
        tryCompare(root, "yShift", 0)
        tryVerify(function() { return Math.abs(bottomOf(page.bottomButtons) - bottomOf(page)) < 1 }, 2000)

        // The focus given by the program, without a touch: no keyboard.
        page.forceActiveFocus()
        page.field.forceActiveFocus()
        wait(200)
        verify(!panel().visible)
    }
}
