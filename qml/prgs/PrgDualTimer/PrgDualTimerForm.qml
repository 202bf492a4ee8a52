import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The layout of the dual timer's timing screen: the track diagram with its
// four marker stacks, the track panels (two, or four on four tracks), the
// run, laps and phase fields, the start light, the side buttons and the
// right-hand panel. The screen built on it holds the rules.
AppStackItem {
    id: form
    objectName: "prgDualTimerForm"

    signal init()
    signal show()
    signal isDraggingChanged(bool isDragging)
    signal dualTimerItemMoved(int itemIndex, var origList, var destList)
    // What the run, laps and bib fields get, for the screen's rules.
    signal runKeyPressed(var event)
    signal lapsKeyPressed(var event)
    signal bibFocusChanged(int track, bool focused)
    signal bibKeyPressed(int track, var event)

    readonly property var program: typeof prgDualTimer !== "undefined" ? prgDualTimer : null

    property int rowIndexWidth: 36
    property int bibNumberWidth: 42
    property int timeWidth: 119
    property int logicalChannelWidth: 40
    property int sideButtonWidth: 53
    property int minSideButtonWidth: 53
    property int maxSideButtonWidth: 109
    property int topMarginSecondTrackLane: 145
    property int heightTrack: 52
    property int widthTrack: 540
    property real defaultRectWidth: 340
    property int defaultRectHeight: 264
    property real contextMenuRightWidth: 240
    property int infoFontPixelSize: 22
    property int bibNumberFontPixelSize: 36
    property int gapFontPixelSize: 40
    property int timeFontPixelSize: 55
    property int athleteFontPixelSize: 24
    property int headerFontPixelSize: 22
    property int txtTimeWidth: 350
    property int txtGapWidth: 253
    property int txtGapX: 30
    property int txtBibNumberWidth: 142
    property bool isNumberChanged: false
    property int currentStatus1: DTEnum.RESET_STATE
    property int currentStatus2: DTEnum.RESET_STATE
    property int currentStatus3: DTEnum.RESET_STATE
    property int currentStatus4: DTEnum.RESET_STATE
    readonly property bool resetState: currentStatus1 === DTEnum.RESET_STATE && currentStatus2 === DTEnum.RESET_STATE
                                       && currentStatus3 === DTEnum.RESET_STATE
                                       && currentStatus4 === DTEnum.RESET_STATE
    readonly property bool isQuad: program !== null && program.configuration === DTEnum.CONFIGURATIONE_PATTINAGGIO_QUAD
    readonly property bool isBrightVersion: application !== null && application.isHighContrastTimingMenu === true
    readonly property bool isUsePhaseBracket: program !== null && program.isUsePhaseBracket
    readonly property string lapToBeStopText: currentRace !== null ? String(currentRace.lapToBeStop) : ""
    property ListModel listModelPhaseParallel: ListModel {}

    property alias rectTrack: rectTrack
    property alias dualTimerStack1: dualTimerStack1
    property alias dualTimerStack2: dualTimerStack2
    property alias dualTimerStack3: dualTimerStack3
    property alias dualTimerStack4: dualTimerStack4
    property alias rectTrack1: rectTrack1
    property alias rectTrack2: rectTrack2
    property alias rectTrack3: rectTrack3
    property alias rectTrack4: rectTrack4
    property alias txtRun: txtRun
    property alias txtLaps: txtLaps
    property alias cmbEvent: cmbEvent
    property alias buttonD: buttonD
    property alias buttonE: buttonE
    property alias buttonF: buttonF
    property alias semaYellow: semaYellow
    property alias semaGreen: semaGreen
    property alias semaRed: semaRed
    property alias txtSemaTime: txtSemaTime
    property alias contextMenuRight: contextMenuRight
    property alias txtForerunner: txtForerunner

    defaultFocusItem: form
    bottomButtonsVisible: true
    pixelSizeFunctionButton: 16

    // The colour of a DTEnum colour code.
    function getColor(code) {
        switch (Number(code)) {
        case DTEnum.RED: return colorRedTrack
        case DTEnum.BLUE: return colorBlueTrack
        case DTEnum.GREEN: return colorGreenTrack
        case DTEnum.WHITE: return colorWhiteTrack
        case DTEnum.YELLOW: return colorYellowTrack
        }
        return colorBackground
    }
    function trackColorOf(index) {
        if (program === null || program.trackColor === undefined)
            return colorBackground
        return getColor(program.trackColor[String(index)])
    }
    function trackName(index) {
        return program !== null ? program.getTrackColorString(index) : ""
    }
    function athleteNameOf(bib) {
        if (bib === "" || typeof AthletesModel === "undefined" || AthletesModel === null)
            return ""
        return AthletesModel.getName(Number(bib))
    }

    // --- The track diagram ---
    Rectangle {
        id: rectTrack
        objectName: "rectTrack"
        x: 8
        y: 6
        width: form.widthTrack
        height: 2 * form.heightTrack
        color: form.colorListViewBackground
        border.color: form.colorDarkGray
        border.width: 1
        visible: !(form.isUsePhaseBracket && form.resetState)

        Image {
            anchors.centerIn: parent
            width: parent.width - 2
            source: form.isBrightVersion ? "../../resources/tratteggiata_rev.png" : "../../resources/tratteggiata.png"
        }
        Image {
            id: finishUp
            objectName: "finishUp"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 0
            height: form.heightTrack
            source: form.isBrightVersion ? "../../resources/traguardo_rev.png" : "../../resources/traguardo.png"
        }
        Image {
            id: finishDown
            objectName: "finishDown"
            anchors.horizontalCenter: parent.horizontalCenter
            y: form.heightTrack
            height: form.heightTrack
            mirror: true
            source: form.isBrightVersion ? "../../resources/traguardo_rev.png" : "../../resources/traguardo.png"
        }
        DualTimerStack {
            id: dualTimerStack1
            objectName: "dualTimerStack1"
            source: typeof listBeforeUp !== "undefined" ? listBeforeUp : null
            x: 0
            y: 0
            width: (rectTrack.width - finishUp.width) / 2
            height: form.heightTrack
            layoutDirection: (form.program !== null && form.program.isReverseTrack) ? Qt.LeftToRight : Qt.RightToLeft
            isDirectionReversed: form.program !== null && form.program.isReverseTrack
            draggableArea: rectTrack
        }
        DualTimerStack {
            id: dualTimerStack2
            objectName: "dualTimerStack2"
            source: typeof listAfterUp !== "undefined" ? listAfterUp : null
            x: finishUp.x + finishUp.width
            y: 0
            width: (rectTrack.width - finishUp.width) / 2
            height: form.heightTrack
            layoutDirection: (form.program !== null && form.program.isReverseTrack) ? Qt.RightToLeft : Qt.LeftToRight
            isDirectionReversed: form.program !== null && form.program.isReverseTrack
            activateTimer: true
            draggableArea: rectTrack
        }
        DualTimerStack {
            id: dualTimerStack3
            objectName: "dualTimerStack3"
            source: typeof listBeforeDown !== "undefined" ? listBeforeDown : null
            x: 0
            y: form.heightTrack
            width: (rectTrack.width - finishDown.width) / 2
            height: form.heightTrack
            layoutDirection: Qt.RightToLeft
            draggableArea: rectTrack
        }
        DualTimerStack {
            id: dualTimerStack4
            objectName: "dualTimerStack4"
            source: typeof listAfterDown !== "undefined" ? listAfterDown : null
            x: finishDown.x + finishDown.width
            y: form.heightTrack
            width: (rectTrack.width - finishDown.width) / 2
            height: form.heightTrack
            layoutDirection: Qt.LeftToRight
            activateTimer: true
            draggableArea: rectTrack
        }
    }

    // --- The start light, the forerunner mark, the phase, run and laps ---
    Row {
        id: semaRow
        x: rectTrack.x + rectTrack.width + 12
        y: 10
        spacing: 6
        Rectangle { id: semaYellow; objectName: "semaYellow"; width: 22; height: 22; radius: 11; color: "#eee230"; opacity: 0
                    Behavior on opacity { NumberAnimation { duration: 200 } } }
        Rectangle { id: semaGreen; objectName: "semaGreen"; width: 22; height: 22; radius: 11; color: "#007743"; opacity: 0
                    Behavior on opacity { NumberAnimation { duration: 200 } } }
        Rectangle { id: semaRed; objectName: "semaRed"; width: 22; height: 22; radius: 11; color: "#d12f2f"; opacity: 0
                    Behavior on opacity { NumberAnimation { duration: 200 } } }
        Text {
            id: txtSemaTime
            objectName: "txtSemaTime"
            font.family: "Droid Sans Numbers"
            font.pixelSize: 22
            color: "white"
            opacity: semaYellow.opacity > 0 || semaGreen.opacity > 0 || semaRed.opacity > 0 ? 1 : 0
        }
    }
    Text {
        id: txtForerunner
        objectName: "txtForerunner"
        x: semaRow.x
        y: semaRow.y + 32
        font.pixelSize: 22
        font.bold: true
        color: form.colorYellowTrack
        visible: currentRace !== null && currentRace.isForerunnerEnabled
        text: qsTr("Forerunner")
        Timer {
            interval: 1000
            repeat: true
            running: txtForerunner.visible
            onTriggered: txtForerunner.opacity = txtForerunner.opacity > 0 ? 0 : 1
        }
    }
    Row {
        id: phaseRow
        x: rectTrack.x
        y: rectTrack.y + 20
        spacing: 8
        visible: form.isUsePhaseBracket && form.resetState
        Text {
            id: lblHeaderEvent
            objectName: "lblHeaderEvent"
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.pixelSize: form.infoFontPixelSize
            text: qsTr("Event") + ":"
        }
        ComboBox {
            id: cmbEvent
            objectName: "cmbEvent"
            property bool initialized: false
            width: 150
            height: 42
            textRole: "text"
            model: form.listModelPhaseParallel
        }
    }
    Column {
        id: runLapsColumn
        anchors.right: form.right
        anchors.rightMargin: form.sideButtonWidth + 10
        y: rectTrack.y
        spacing: 6
        Row {
            spacing: 6
            Text {
                id: headerRun
                anchors.verticalCenter: parent.verticalCenter
                width: 70
                horizontalAlignment: Text.AlignRight
                color: "white"
                font.pixelSize: form.infoFontPixelSize
                text: qsTr("Run") + ":"
            }
            TextFieldItem {
                id: txtRun
                // Named for the picture aid's focus log only: the program
                // does not look for it.
                objectName: "txtRun"
                width: 50
                height: 42
                font.pixelSize: 22
                enabled: form.resetState
                selectAllWhenFocused: true
                validator: IntValidator {
                    bottom: 1
                    top: form.isUsePhaseBracket ? DTEnum.QMAX_RUN_NUMBER_PHASE_PARALLEL : Qiv3Enum.QMAX_RUN_NUMBER
                }
                color: activeFocus ? "#252525" : "white"
                Keys.onPressed: form.runKeyPressed(event)
            }
        }
        Row {
            spacing: 6
            Text {
                id: headerLaps
                anchors.verticalCenter: parent.verticalCenter
                width: 70
                horizontalAlignment: Text.AlignRight
                color: "white"
                font.pixelSize: form.infoFontPixelSize
                text: qsTr("Laps") + ":"
            }
            TextFieldItem {
                id: txtLaps
                width: 50
                height: 42
                font.pixelSize: 22
                selectAllWhenFocused: true
                validator: IntValidator { bottom: 1; top: Qiv3Enum.QMAX_LAP_NUMBER }
                text: form.lapToBeStopText
                color: activeFocus ? "#252525" : "white"
                Keys.onPressed: form.lapsKeyPressed(event)
            }
        }
    }

    // --- The track panels ---
    DualTimerTrackPanel {
        id: rectTrack1
        objectName: "rectTrack1"
        onBibFocusChanged: form.bibFocusChanged(1, focused)
        onBibKeyPressed: form.bibKeyPressed(1, event)
        track: 1
        sizes: form
        y: rectTrack.y + rectTrack.height + 8
        width: form.defaultRectWidth
        height: form.isQuad ? form.topMarginSecondTrackLane - 6 : form.defaultRectHeight
        trackColor: form.trackColorOf(0)
        colorName: form.trackName(0)
        showGap: !form.isQuad
        forerunner: currentRace !== null && currentRace.isForerunnerEnabled
        lapToBeStop: form.lapToBeStopText
        athleteName: form.athleteNameOf(bibField.text)
    }
    DualTimerTrackPanel {
        id: rectTrack2
        objectName: "rectTrack2"
        onBibFocusChanged: form.bibFocusChanged(2, focused)
        onBibKeyPressed: form.bibKeyPressed(2, event)
        track: 2
        sizes: form
        y: rectTrack1.y
        width: form.defaultRectWidth
        height: rectTrack1.height
        trackColor: form.trackColorOf(1)
        colorName: form.trackName(1)
        showGap: !form.isQuad
        forerunner: rectTrack1.forerunner
        lapToBeStop: form.lapToBeStopText
        athleteName: form.athleteNameOf(bibField.text)
    }
    DualTimerTrackPanel {
        id: rectTrack3
        objectName: "rectTrack3"
        onBibFocusChanged: form.bibFocusChanged(3, focused)
        onBibKeyPressed: form.bibKeyPressed(3, event)
        track: 3
        sizes: form
        visible: form.isQuad
        x: rectTrack1.x
        y: rectTrack1.y + form.topMarginSecondTrackLane
        width: form.defaultRectWidth
        height: form.height - form.heightBottomButtons - y - 7
        trackColor: form.trackColorOf(2)
        colorName: form.trackName(2)
        showGap: false
        forerunner: rectTrack1.forerunner
        lapToBeStop: form.lapToBeStopText
        athleteName: form.athleteNameOf(bibField.text)
    }
    DualTimerTrackPanel {
        id: rectTrack4
        objectName: "rectTrack4"
        onBibFocusChanged: form.bibFocusChanged(4, focused)
        onBibKeyPressed: form.bibKeyPressed(4, event)
        track: 4
        sizes: form
        visible: form.isQuad
        x: rectTrack2.x
        y: rectTrack3.y
        width: form.defaultRectWidth
        height: rectTrack3.height
        trackColor: form.trackColorOf(3)
        colorName: form.trackName(3)
        showGap: false
        forerunner: rectTrack1.forerunner
        lapToBeStop: form.lapToBeStopText
        athleteName: form.athleteNameOf(bibField.text)
    }

    // --- The side buttons ---
    Column {
        id: sideButtons
        anchors.right: form.right
        y: 4
        spacing: 6
        SideButton { id: buttonD; objectName: "buttonD"; type: Qiv3Enum.QKEY_D; width: form.sideButtonWidth; text: qsTr("Edit")
                     swipeEnabled: true; fitText: true; onSwiped: form.swipeSideButtons(direction) }
        SideButton { id: buttonE; objectName: "buttonE"; type: Qiv3Enum.QKEY_E; width: form.sideButtonWidth; text: qsTr("Fast\nEdit")
                     swipeEnabled: true; fitText: true; onSwiped: form.swipeSideButtons(direction) }
        SideButton { id: buttonF; objectName: "buttonF"; type: Qiv3Enum.QKEY_F; width: form.sideButtonWidth; text: ""
                     swipeEnabled: true; fitText: true; onSwiped: form.swipeSideButtons(direction) }
    }
    // A swipe to the left pulls the side buttons out to their long labels,
    // one to the right pushes them back.
    function swipeSideButtons(direction) {
        sideButtonWidth = direction === "left" ? maxSideButtonWidth : minSideButtonWidth
    }
    // The three side buttons write with one font: the smallest their labels
    // need.
    function equalizeSideButtonsFont() {
        var buttons = [buttonD, buttonE, buttonF]
        var smallest = buttons[0].pixelSize
        for (var i = 0; i < buttons.length; ++i)
            smallest = Math.min(smallest, buttons[i].textButton.fontInfo.pixelSize)
        for (var j = 0; j < buttons.length; ++j)
            buttons[j].pixelSize = smallest
    }

    // --- The right-hand panel ---
    DualTimerSidePanel {
        id: contextMenuRight
        objectName: "contextMenuRight"
        screen: form
        mode: form.program !== null ? form.program.rightMenuMode : DTEnum.FAST_EDIT
        x: form.width
        y: 0
        width: form.contextMenuRightWidth
        height: form.height - form.heightBottomButtons
        opacity: 0
    }
}
