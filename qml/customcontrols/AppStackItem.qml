import QtQuick 2.15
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
        return typeof application !== "undefined" && application !== null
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
        return typeof systemHw !== "undefined" ? systemHw : null
    }
    function mainWindowObject() {
        return typeof mainForm !== "undefined" ? mainForm : null
    }
    // The main window remembers the last key of any page.
    function rememberKey(event) {
        if (typeof applicationQML === "undefined" || applicationQML === null)
            return
        applicationQML.lastKeyEventKey = event.key
        applicationQML.lastKeyEventModifiers = event.modifiers
        applicationQML.lastKeyEventNativeScanCode = event.nativeScanCode
    }
    function isLineLockKey(key) {
        return key >= Qiv3Enum.QKEY_LK_START && key <= Qiv3Enum.QKEY_TMP_AUX
    }

    Keys.onPressed: {
        if (isClosingApplication()) {
            event.accepted = true
            return
        }
        rememberKey(event)
        var hardware = systemHwObject()
        if (event.key === Qiv3Enum.QKEY_ALT) {
            if (hardware)
                hardware.isAltPressed = true
            event.accepted = true
            return
        }
        if (isLineLockKey(event.key) && mainWindowObject() !== null) {
            mainWindowObject().handleLockedHoldoffKeys(event)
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
            var hardware = systemHwObject()
            if (hardware)
                hardware.isAltPressed = false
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

    Item {
        id: bottomButtonsBar
        objectName: "bottomButtons"
        anchors.bottom: parent.bottom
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
