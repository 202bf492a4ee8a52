import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0

// A page with the five soft keys F1 to F5: the base of every page pushed on
// the stack and of the modal boxes.
BaseForm {
    id: form
    objectName: "Form"
    width: 800
    height: 455

    property Item defaultFocusItem: form
    property string color: colorBackground
    property string textF1: ""
    property string textF2: ""
    property string textF3: ""
    property string textF4: ""
    property string textF5: ""
    property string textBottom: ""
    property bool enabledF1: true
    property bool enabledF2: true
    property bool enabledF3: true
    property bool enabledF4: true
    property bool enabledF5: true
    property color colorTextF1: colorButtonText
    property color colorTextF2: colorButtonText
    property color colorTextF3: colorButtonText
    property color colorTextF4: colorButtonText
    property color colorTextF5: colorButtonText
    property color colorF1: colorBottomButtons
    property color colorF2: colorBottomButtons
    property color colorF3: colorBottomButtons
    property color colorF4: colorBottomButtons
    property color colorF5: colorBottomButtons
    property int pixelSizeFunctionButton: 18
    property int sideLabelMargin: 10
    property bool isAltVisible: false
    property bool bottomButtonsVisible: false
    property bool bottomButtonF1Visible: true
    property bool bottomButtonF2Visible: true
    property bool bottomButtonF3Visible: true
    property bool bottomButtonF4Visible: true
    property bool bottomButtonF5Visible: true
    property alias bottomButtons: bottomButtonsBar

    signal functionButtonPressed(var event)
    signal functionButtonReleased(var event)
    signal popping()
    signal fastBrightnessPopping()

    // Keys are left alone while the race or the application closes.
    function isClosingApplication() {
        return application !== null
                && (application.isClosing || application.isRaceClosing)
    }
    function isSoftKey(key) {
        return key >= Qt.Key_F1 && key <= Qt.Key_F5
    }
    // The label of a soft key; empty for an unlabelled one and any other key.
    function softKeyText(key) {
        switch (key) {
        case Qt.Key_F1: return textF1
        case Qt.Key_F2: return textF2
        case Qt.Key_F3: return textF3
        case Qt.Key_F4: return textF4
        case Qt.Key_F5: return textF5
        }
        return ""
    }
    // What a touch on a soft key hands on, shaped like a key event.
    function softKeyEvent(key) {
        return { key: key, modifiers: Qt.NoModifier, text: "", isAutoRepeat: false, count: 1, accepted: true }
    }

    // A deriving page handles its own keys here: true when it took the key.
    function pageKeyPressed(event) {
        return false
    }
    function pageKeyReleased(event) {
        return false
    }
    function systemHwObject() {
        return systemHw
    }
    function mainWindowObject() {
        return mainForm
    }
    function rootObject() {
        return applicationQML
    }
    function printerObject() {
        return printer
    }
    // The main window's item that holds the modal boxes.
    function boxesObject() {
        return mainItem
    }
    // The main window remembers the last key of any page.
    function rememberKey(event) {
        if (rootObject() === null)
            return
        applicationQML.lastKeyEventKey = event.key
        applicationQML.lastKeyEventModifiers = event.modifiers
        applicationQML.lastKeyEventNativeScanCode = event.nativeScanCode
    }
    function isLineLockKey(key) {
        return key >= Qiv3Enum.QKEY_LK_START && key <= Qiv3Enum.QKEY_TMP_AUX
    }
    function setAltPressed(pressed) {
        var hardware = systemHwObject()
        if (hardware)
            hardware.isAltPressed = pressed
    }
    // Alt held on the keypad, or sent with the key.
    function isAltHeld(event) {
        var hardware = systemHwObject()
        return (event.modifiers & Qt.AltModifier) !== 0 || (hardware !== null && hardware.isAltPressed)
    }

    // --- Boxes ---
    // An open modal box or the battery calibration takes the keys; the
    // pages leave them alone meanwhile.
    function isBoxOpen() {
        var hardware = systemHwObject()
        var boxes = boxesObject()
        return (boxes !== null && boxes.messageBoxListCounter > 0) || (hardware !== null && hardware.isInCalibration)
    }
    // This form is itself one of those boxes.
    function isBox() {
        if (objectName === "msgBoxCalibration")
            return true
        var boxes = boxesObject()
        return boxes !== null && boxes.messageBoxList.indexOf(form) >= 0
    }

    // --- Device keys shared by every page ---
    // PAPER        moves the paper forward; with Alt, backward.
    // PAUSE        switches the printer on and off.
    // Alt + MENU   opens the fast settings, or closes them while they are open.
    // LIGHT held   for the main window's long-press time opens the brightness page.
    // LK and TMP   lock the lines and switch their hold-off (main window).
    // F1 to F5     the page's soft keys.
    // MENU, MIC, LIGHT, B DISP and A to F are otherwise the page's own.

    // A press of the paper key means the paper is in again: the operator
    // loads a new roll and feeds it with this key.
    function movePaper(backward) {
        var device = printerObject()
        if (device === null)
            return
        device.isOutOfPaper = false
        if (backward)
            device.printBackward()
        else
            device.printForward()
    }
    function switchPrinter() {
        var device = printerObject()
        if (device !== null)
            device.isEnabled = !device.isEnabled
    }
    // While a race is open every key is also an activation request to the
    // start light, which the lamp key's dialog of the automatic modes waits
    // for. It does not switch the light on: the program's start-light key
    // does, and switches it off again, which a key that had switched it on
    // first would undo.
    function requestStartLight() {
        if (sema === null)
            return
        if (application !== null && application.isRaceExist)
            sema.requestActivation()
    }
    // True when the key was one of them and has been dealt with.
    function runDeviceKey(event) {
        if (isLineLockKey(event.key)) {
            if (rootObject() !== null)
                rootObject().handleLockedHoldoffKeys(event)
            return true
        }
        switch (event.key) {
        case Qiv3Enum.QKEY_PAPER:
            movePaper(isAltHeld(event))
            return true
        case Qiv3Enum.QKEY_PAUSE:
            if (!event.isAutoRepeat)
                switchPrinter()
            return true
        case Qiv3Enum.QKEY_MENU:
            if (!isAltHeld(event))
                return false
            if (!event.isAutoRepeat)
                toggleFastSettings()
            return true
        case Qiv3Enum.QKEY_LIGHT:
            // The page may use the press as well.
            if (!event.isAutoRepeat)
                lightHeldTimer.restart()
            return false
        }
        return false
    }

    // --- Fast pages ---
    // The main window keeps each fast page in its own slot while it is open.
    readonly property var fastPageSlots: ["fastSetting", "fastDisplayboard", "fastBrightness", "fastLinesHoldoff",
                                          "fastLinesExclusion", "fastTestTouch"]

    function fastPage(slot) {
        var root = rootObject()
        return root !== null && root[slot] ? root[slot] : null
    }
    function fastPageProperties(name, title) {
        return {
            objectName: name, formTitle: title, formMenuTitle: title,
            isFormSyncVisible: true, isFormTestHwVisible: true, isFormSettingsVisible: true,
            isFormSyncSelected: false, isFormTestHwSelected: false, isFormSettingsSelected: true
        }
    }
    // Pushes the page unless its slot already holds an open one, which is
    // returned instead.
    function openFastPage(slot, url, properties) {
        var open = fastPage(slot)
        if (open !== null)
            return open
        var window = mainWindowObject()
        if (window === null)
            return null
        var page = window.stack.push(url, properties)
        if (page)
            applicationQML[slot] = page
        return page
    }
    // Goes back to the page under the fast page, closing whatever was
    // opened over it.
    function closeFastPage(slot) {
        var page = fastPage(slot)
        if (page === null)
            return
        var view = page.StackView.view
        if (!view || page.StackView.index < 1)
            return
        var below = view.get(page.StackView.index - 1)
        while (view.currentItem && view.currentItem !== below) {
            if (typeof view.currentItem.popping === "function")
                view.currentItem.popping()
            view.pop()
        }
    }
    function openFastSettings() {
        var properties = fastPageProperties("FastSettingsMenu", qsTr("Fast Settings"))
        properties.pageSource = "qrc:/menudata/MenuFastSettingsModel.qml"
        return openFastPage("fastSetting", "qrc:/menu/MenuPage.qml", properties)
    }
    function toggleFastSettings() {
        if (fastPage("fastSetting") !== null)
            closeFastPage("fastSetting")
        else
            openFastSettings()
    }
    function openFastBrightness() {
        return openFastPage("fastBrightness", "qrc:/menu/Brightness.qml",
                            fastPageProperties("FastBrightnessConfigurationMenu", qsTr("Brightness")))
    }
    // A fast page that leaves the stack frees its slot.
    function forgetFastPage() {
        var root = rootObject()
        if (root === null)
            return
        for (var i = 0; i < fastPageSlots.length; ++i)
            if (root[fastPageSlots[i]] === form)
                root[fastPageSlots[i]] = null
        if (objectName === "FastBrightnessConfigurationMenu")
            fastBrightnessPopping()
    }
    StackView.onRemoved: forgetFastPage()

    // --- Handing keys on ---
    // A page of the stack that keeps the focus under another page hands the
    // keys on to the page on show. The page on show never hands on, so a
    // key cannot go round.
    function pageOnShow() {
        var view = form.StackView.view
        return view && view.currentItem && view.currentItem !== form ? view.currentItem : null
    }
    function handOn(event, page) {
        if (rootObject() !== null)
            applicationQML.emitKey(event.key, page)
    }

    Keys.onPressed: {
        if (isClosingApplication()) {
            event.accepted = true
            return
        }
        rememberKey(event)
        var boxOpen = isBoxOpen()
        if (!boxOpen)
            requestStartLight()
        if (event.key === Qiv3Enum.QKEY_ALT) {
            setAltPressed(true)
            event.accepted = true
            return
        }
        if (boxOpen && !isBox()) {
            event.accepted = true
            return
        }
        if (!boxOpen && runDeviceKey(event)) {
            event.accepted = true
            return
        }
        var onShow = pageOnShow()
        if (onShow !== null) {
            handOn(event, onShow)
            event.accepted = true
            return
        }
        if (isSoftKey(event.key)) {
            event.accepted = true
            functionButtonPressed(event)
            return
        }
        event.accepted = form.pageKeyPressed(event)
    }
    Keys.onReleased: {
        if (isClosingApplication()) {
            event.accepted = true
            return
        }
        if (event.key === Qiv3Enum.QKEY_ALT) {
            setAltPressed(false)
            event.accepted = true
            return
        }
        if (event.key === Qiv3Enum.QKEY_LIGHT && !event.isAutoRepeat)
            lightHeldTimer.stop()
        // A key handed on went with its release.
        if ((isBoxOpen() && !isBox()) || pageOnShow() !== null) {
            event.accepted = true
            return
        }
        if (isSoftKey(event.key)) {
            event.accepted = true
            functionButtonReleased(event)
            return
        }
        event.accepted = form.pageKeyReleased(event)
    }

    // Runs while the light key is held on this page.
    Timer {
        id: lightHeldTimer
        interval: applicationQML !== null ? applicationQML.power_shutdown_menu
                                                                                   : 2000
        repeat: false
        onTriggered: {
            if (form.activeFocus && !form.isBoxOpen())
                form.openFastBrightness()
        }
    }

    Rectangle {
        id: background
        anchors.fill: parent
        color: form.color
        z: -1
    }

    component SoftKeyArea: Rectangle {
        id: softKey
        property int key: Qt.Key_F1
        property alias text: label.text
        property alias textColor: label.color
        // The label as it faces the operator.
        readonly property alias shownText: label.shownText
        width: 160
        height: form.heightBottomButtons
        opacity: enabled ? 1 : 0.4
        Behavior on color { ColorAnimation { duration: 600; easing.type: Easing.OutCubic } }

        FlipText {
            id: label
            anchors.fill: parent
            anchors.leftMargin: form.sideLabelMargin
            anchors.rightMargin: form.sideLabelMargin
            pixelSize: form.pixelSizeFunctionButton
        }
        MouseArea {
            anchors.fill: parent
            onPressed: form.functionButtonPressed(form.softKeyEvent(softKey.key))
            onReleased: form.functionButtonReleased(form.softKeyEvent(softKey.key))
        }
    }

    // While the on-screen keyboard shows, the soft keys of the page on show
    // (or of a box) sit on its top edge instead of under it, so that the
    // key that confirms what is typed stays in reach.
    function keyboardLift() {
        var root = rootObject()
        if (root === null || !root.virtualKeyboardVisible)
            return 0
        var view = form.StackView.view
        if (view)
            return view.currentItem === form ? Math.max(0, root.virtualKeyboardHeight + root.yShift) : 0
        return isBox() ? root.virtualKeyboardHeight : 0
    }

    Item {
        id: bottomButtonsBar
        objectName: "bottomButtons"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: form.keyboardLift()
        width: 800
        height: form.heightBottomButtons
        visible: form.bottomButtonsVisible
        z: 5

        SoftKeyArea {
            id: containerTextF1
            x: 0
            key: Qt.Key_F1
            text: form.textF1
            textColor: form.colorTextF1
            color: form.colorF1
            enabled: form.enabledF1
            visible: form.bottomButtonF1Visible
        }
        SoftKeyArea {
            id: containerTextF2
            x: 160
            key: Qt.Key_F2
            text: form.textF2
            textColor: form.colorTextF2
            color: form.colorF2
            enabled: form.enabledF2
            visible: form.bottomButtonF2Visible
        }
        SoftKeyArea {
            id: containerTextF3
            x: 320
            key: Qt.Key_F3
            text: form.textF3
            textColor: form.colorTextF3
            color: form.colorF3
            enabled: form.enabledF3
            visible: form.bottomButtonF3Visible
        }
        SoftKeyArea {
            id: containerTextF4
            x: 480
            key: Qt.Key_F4
            text: form.textF4
            textColor: form.colorTextF4
            color: form.colorF4
            enabled: form.enabledF4
            visible: form.bottomButtonF4Visible
        }
        SoftKeyArea {
            id: containerTextF5
            x: 640
            key: Qt.Key_F5
            text: form.textF5
            textColor: form.colorTextF5
            color: form.colorF5
            enabled: form.enabledF5
            visible: form.bottomButtonF5Visible
        }
        Text {
            anchors.centerIn: parent
            visible: form.textBottom !== ""
            text: form.textBottom
            color: form.colorButtonText
            font.pixelSize: form.pixelSizeFunctionButton
        }
        Image {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            fillMode: Image.PreserveAspectFit
            visible: form.isAltVisible
            source: form.isAltVisible ? "../resources/alt.png" : ""
        }
    }
}
