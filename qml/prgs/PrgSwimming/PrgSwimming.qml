import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../customcontrols"

// The timing screen of a swimming race (rowing and climbing too): the lanes
// show what the program's worker announces for each pool end, the keys are
// the program's (their captions and actions come from it), and in the
// desktop build a touch on a lane's manual or pad cell is that lane's input
// of the line-input pods. The program binds the screen when it is shown and
// is asked before the screen is left.
PrgSwimmingForm {
    id: form

    signal tableViewEventChanged(int row)
    signal tableViewDeleteEvent(int row, bool ask)
    signal keyPressed(int key, int modifiers)
    signal handleBDispKey(bool altPressed)
    signal handleLampKey(bool altPressed)
    signal setQuit()
    signal quitFromSettings()
    signal enterInEdit()
    signal quitFromEdit()
    signal deleteLap(int run, int lane, int lap, bool forceDeleteManual, bool createExtraEvent)
    signal deleteManualLap(int run, int lane, int lap)
    signal addLap(int run, int lane, int lap)
    signal assignBackup(int run, int lane, int lap)
    signal newTrial()
    signal deleteTrial(int run)
    signal printRanking(int printoutType)
    signal printHeader()
    signal editStartTime()

    property var editMenu: null
    property var settings: null
    // The pages the screen opened (the heat list).
    property var racesList: null
    property bool isOnlyManual: program !== null && program.isOnlyManual()
    property bool isRowing: program !== null && program.isRowing()
    property string maxLapNumber: "1"
    property string lapNumber: "0"
    property int currentUiStatus: SWEnum.STATUS_DEFAULT
    // How long a touch indicator stays lit.
    readonly property int touchLitMs: 600

    isOnlyManualRace: isOnlyManual
    isPodInputs: isDesktopBuild()

    // The desktop build shows the device: its screen's cells are the pods.
    function isDesktopBuild() {
        var root = typeof applicationQML !== "undefined" ? rootObject() : null
        return root !== null && root !== undefined && root.isEmulator === true
    }
    // The main window calls it when it shows the screen.
    function init() {
        bindProgram()
        form.forceActiveFocus()
    }
    function show() {
        setText()
    }
    // The screen is made once for the open race, as the race's Timing entry
    // is first chosen: that first init makes the program's worker (after the
    // session's lanes of a new race), which each init of the main window
    // then runs.
    Component.onCompleted: bindProgram()
    // The lanes, the program's worker and what the screen shows of them.
    function bindProgram() {
        fillLanes()
        if (program !== null)
            program.init(form)
        refreshSides()
        loadRunParameters()
        setText()
    }
    function laneFlagShown(row, side, flag, rank) {
        setLaneValue(row, side, "flag", flag)
        setLaneValue(row, side, "rank", rank)
        if (rightMenuMode === SWEnum.MISSING_LIST)
            refreshResults()
        setText()
    }
    // One row per lane the program knows, whatever the lanes in use.
    function fillLanes() {
        if (laneModel.count > 0)
            return
        for (var lane = 1; lane <= SWEnum.QMAX_CORSIE; ++lane)
            laneModel.append({ lane: lane, label: laneLabel(lane), lap0: "", lap1: "", time0: "", time1: "",
                               flag0: SWEnum.STATUS_LANE_PRESENTE, flag1: SWEnum.STATUS_LANE_PRESENTE,
                               rank0: 0, rank1: 0, direction: SWEnum.NO_SIDE, expected: 0, current: 0 })
    }
    // The far end drawn on the left when the pool is shown right to left.
    function refreshSides() {
        var mirrored = program !== null && twoSides && program.isShowDirectionRightToLeft
        sideOrder = mirrored ? [1, 0] : [0, 1]
    }
    function laneLabel(lane) {
        var number = Number(lane)
        if (!(number > 0))
            return ""
        return program !== null ? program.getStringFromLaneNumber(number, false) : String(number)
    }
    function relabelLanes() {
        for (var i = 0; i < laneModel.count; ++i)
            laneModel.setProperty(i, "label", laneLabel(laneModel.get(i).lane))
    }
    // The row of a lane (1..10) in the lane model; -1 for none.
    function getLane(lane) {
        var row = Number(lane) - 1
        return row >= 0 && row < laneModel.count ? row : -1
    }
    function setLaneValue(lane, side, name, value) {
        var row = getLane(lane)
        if (row < 0 || side < 0 || side > 1)
            return
        laneModel.setProperty(row, name + side, value)
    }

    // --- The heat's values ---
    function loadRunParameters() {
        if (program === null || race === null)
            return
        var run = race.currentRun
        var style = program.getStyle(run)
        var styles = isRowing ? rowingStyleModel : swimmingStyleModel
        var styleIndex = isRowing ? (style >= SWEnum.STYLE_C1 ? style - SWEnum.STYLE_C1 + 1 : 0) : style
        styleText = styleIndex >= 0 && styleIndex < styles.count ? styles.get(styleIndex).text : ""
        var sex = program.getSex(run)
        sexText = sex >= 0 && sex < sexModel.count ? sexModel.get(sex).text : ""
        var event = program.getEvent(run)
        eventText = event >= 0 && event < eventModel.count ? eventModel.get(event).text : ""
        var heat = program.getHeat(run)
        heatText = heat > 0 ? String(heat) : ""
        rearmText = String(program.getRearmTime(run))
        distanceText = String(program.getLength(run))
        maxLapNumber = String(program.getTotalLaps(run))
        if (!txtRun.activeFocus)
            txtRun.text = String(run)
        if (!txtMaxLapNumber.activeFocus)
            txtMaxLapNumber.text = maxLapNumber
    }
    // The keys' captions for the state now.
    function setText() {
        if (program === null)
            return
        var alt = isAltPressed()
        softKeys = program.screenSoftKeys(alt)
        sideKeys = program.screenSideKeys(alt)
        checSideButtonsPixelSize()
    }
    // The side buttons' captions share one size: the smallest any of them
    // needs to fit.
    function checSideButtonsPixelSize() {
        var buttons = [buttonA, buttonB, buttonC, buttonD, buttonE, buttonF]
        var size = 12
        for (var i = 0; i < buttons.length; ++i)
            if (buttons[i].text.length > 12)
                size = 10
        for (var j = 0; j < buttons.length; ++j)
            buttons[j].label.font.pixelSize = size
    }
    function isAltPressed() {
        var hardware = systemHwObject()
        return hardware !== null && hardware.isAltPressed === true
    }
    function refreshResults() {
        rightList.model = rightListModel()
    }

    // --- The lane flags, the direction and the indicators ---
    function getColorFromFlag(flag) {
        switch (Number(flag)) {
        case SWEnum.STATUS_LANE_ARMATA: return "#00c060"
        case SWEnum.STATUS_LANE_INIBITA: return "#d29730"
        case SWEnum.STATUS_LANE_LIMITE:
        case SWEnum.STATUS_LANE_LIMITE_ARRIVATA: return "#ff4040"
        case SWEnum.STATUS_LANE_ARRIVO: return "#40a0ff"
        case SWEnum.STATUS_LANE_ARRIVATA: return "#eee230"
        case SWEnum.STATUS_LANE_BLOCCATA: return "#b070ff"
        case SWEnum.STATUS_LANE_RITIRO: return "#ff9030"
        case SWEnum.STATUS_LANE_SQUAL: return "#d12f2f"
        case SWEnum.STATUS_LANE_DISABIL:
        case SWEnum.STATUS_LANE_VUOTA: return "#6b6b6b"
        }
        return "white"
    }
    function getOpacityFromFlag(flag) {
        switch (Number(flag)) {
        case SWEnum.STATUS_LANE_DISABIL: return 0.3
        case SWEnum.STATUS_LANE_VUOTA: return 0.5
        }
        return 1
    }
    // The flag of a lane's state: a coloured pennant, the chequered flag
    // with the place once arrived, a letter for the states of the operator.
    function drawFlag(ctx, flag, width, height, rank) {
        ctx.reset()
        var w = width - 6
        var h = Math.min(height - 6, 26)
        var x0 = 3
        var y0 = (height - h) / 2
        ctx.fillStyle = "#9a9a9a"
        ctx.fillRect(x0, y0, 2, h)
        var colour = getColorFromFlag(flag)
        switch (Number(flag)) {
        case SWEnum.STATUS_LANE_ARRIVATA:
        case SWEnum.STATUS_LANE_LIMITE_ARRIVATA:
            var cell = Math.max(3, Math.floor(h / 4))
            for (var row = 0; row * cell < h * 0.7; ++row)
                for (var col = 0; x0 + 2 + col * cell < x0 + w; ++col) {
                    ctx.fillStyle = (row + col) % 2 === 0 ? "white" : "black"
                    ctx.fillRect(x0 + 2 + col * cell, y0 + row * cell, cell, cell)
                }
            if (rank > 0) {
                ctx.fillStyle = Number(flag) === SWEnum.STATUS_LANE_LIMITE_ARRIVATA ? "#ff4040" : "#eee230"
                ctx.font = "bold " + Math.max(9, Math.floor(h * 0.5)) + "px sans-serif"
                ctx.textAlign = "center"
                ctx.fillText(String(rank), x0 + w / 2 + 1, y0 + h)
            }
            return
        case SWEnum.STATUS_LANE_BLOCCATA:
        case SWEnum.STATUS_LANE_RITIRO:
        case SWEnum.STATUS_LANE_SQUAL:
            ctx.fillStyle = colour
            ctx.fillRect(x0 + 2, y0, w - 2, h * 0.7)
            ctx.fillStyle = "black"
            ctx.font = "bold " + Math.max(9, Math.floor(h * 0.55)) + "px sans-serif"
            ctx.textAlign = "center"
            var letter = Number(flag) === SWEnum.STATUS_LANE_BLOCCATA ? "L"
                       : Number(flag) === SWEnum.STATUS_LANE_RITIRO ? qsTr("R") : "D"
            ctx.fillText(letter, x0 + 2 + (w - 2) / 2, y0 + h * 0.55)
            return
        case SWEnum.STATUS_LANE_DISABIL:
        case SWEnum.STATUS_LANE_VUOTA:
            ctx.strokeStyle = colour
            ctx.lineWidth = 1
            ctx.strokeRect(x0 + 2.5, y0 + 0.5, w - 3, h * 0.7)
            return
        }
        ctx.fillStyle = colour
        ctx.beginPath()
        ctx.moveTo(x0 + 2, y0)
        ctx.lineTo(x0 + w, y0 + h * 0.35)
        ctx.lineTo(x0 + 2, y0 + h * 0.7)
        ctx.closePath()
        ctx.fill()
    }
    // The arrow towards the pool end the swimmer heads to, as the ends are
    // drawn; none with one end or once arrived.
    function getImageDirection(side, flag) {
        if (Number(side) !== SWEnum.LEFT_SIDE && Number(side) !== SWEnum.RIGHT_SIDE)
            return ""
        if (Number(flag) === SWEnum.STATUS_LANE_ARRIVATA || Number(flag) === SWEnum.STATUS_LANE_DISABIL
                || Number(flag) === SWEnum.STATUS_LANE_VUOTA)
            return ""
        var towardsLeft = sideOrder[0] === Number(side)
        return towardsLeft ? "\u25C0" : "\u25B6"
    }
    // Yellow on the last length, white else.
    function getColorDirection(side, flag) {
        return Number(flag) === SWEnum.STATUS_LANE_ARRIVO ? "#eee230" : "white"
    }
    function touchKey(lane, side, kind) {
        return lane + "_" + side + "_" + kind
    }
    function lightTouch(lane, side, kind) {
        var stamps = Object.assign({}, touchStamps)
        stamps[touchKey(lane, side, kind)] = Date.now()
        touchStamps = stamps
        touchTimer.restart()
    }
    function touchLit(lane, side, kind) {
        return touchStamps[touchKey(lane, side, kind)] !== undefined
    }
    function checkStateQuellin(lane, side, type) {
        return touchLit(lane, side, type)
    }
    // The indicators go dark again after touchLitMs. The stamps change
    // only when one goes dark: every cell's indicator follows them.
    Timer {
        id: touchTimer
        interval: 100
        repeat: true
        onTriggered: {
            var now = Date.now()
            var stamps = {}
            var dimmed = false
            var lit = false
            for (var key in form.touchStamps) {
                var stamp = form.touchStamps[key]
                if (now - stamp < form.touchLitMs) {
                    stamps[key] = stamp
                    lit = true
                } else {
                    dimmed = true
                }
            }
            if (dimmed)
                form.touchStamps = stamps
            if (!lit)
                stop()
        }
    }
    // A lane cell pressed (isFalling) or released in the desktop build: the
    // edge of the pod input the race's channel map gives that lane, end and
    // kind.
    function emitQuellinSignal(lane, side, type, isFalling) {
        if (!isPodInputs || program === null || typeof eventGenerator === "undefined" || eventGenerator === null)
            return false
        var channel = program.laneInputChannel(lane, side, type)
        if (channel < Qiv3Enum.QPOD0_CODE)
            return false
        eventGenerator.generateEvent(channel, isFalling)
        return true
    }

    // --- The right-hand panel ---
    // Made once per list and width: the header and every row read them.
    readonly property var rightColumnSet: columnsOfRightList(rightMenuMode, rightList.width)
    function rightColumns() {
        return rightColumnSet
    }
    function columnsOfRightList(mode, w) {
        if (mode === SWEnum.TIME_SEQUENCE)
            return [{ key: "lane", caption: qsTr("Lap"), width: 36 }, { key: "lap", caption: qsTr("Lap Numer"), width: 40 },
                    { key: "time", caption: qsTr("Time"), width: w - 36 - 40 - 40 - 30 },
                    { key: "flag", caption: qsTr("Flag"), width: 40 }, { key: "run", caption: qsTr("Run"), width: 30 }]
        return [{ key: "rank", caption: qsTr("Rk", "Rank"), width: 30 }, { key: "lane", caption: qsTr("Race"), width: 44 },
                { key: "time", caption: qsTr("Time"), width: w - 30 - 44 - 50 },
                { key: "backup", caption: qsTr("Backup"), width: 50 }]
    }
    // The missing lanes (in use, not arrived) as rows; the race's models for
    // the times.
    function missingLanes() {
        var rows = []
        for (var i = 0; i < laneModel.count && i < laneNumber; ++i) {
            var entry = laneModel.get(i)
            var flags = twoSides ? [entry.flag0, entry.flag1] : [entry.flag0]
            if (flags.indexOf(SWEnum.STATUS_LANE_ARRIVATA) >= 0 || flags.indexOf(SWEnum.STATUS_LANE_LIMITE_ARRIVATA) >= 0
                    || entry.flag0 === SWEnum.STATUS_LANE_DISABIL || entry.flag0 === SWEnum.STATUS_LANE_VUOTA
                    || entry.flag0 === SWEnum.STATUS_LANE_RITIRO || entry.flag0 === SWEnum.STATUS_LANE_SQUAL)
                continue
            rows.push({ rank: "", lane: entry.label, time: entry.lap0 !== "" ? qsTr("LAP") + " " + entry.lap0 : "",
                        backup: "" })
        }
        return rows
    }
    function rightListModel() {
        if (rightMenuMode === SWEnum.TIME_LIST)
            return typeof RealTimeRankingModel !== "undefined" ? RealTimeRankingModel : null
        if (rightMenuMode === SWEnum.TIME_SEQUENCE)
            return typeof ResultsListModel !== "undefined" ? ResultsListModel : null
        return missingLanes()
    }
    function laneOfBib(bib) {
        var number = Number(bib)
        if (!(number > 0))
            return 0
        return number > 30000 ? number - 30000 : number
    }
    function rightRow(model, index) {
        // A row of the list shown before may still ask while the list changes.
        if (model === undefined || model === null)
            return {}
        if (rightMenuMode === SWEnum.TIME_LIST)
            return { rank: model.RankingPosition, lane: laneLabel(laneOfBib(model.BibNumber)), time: model.NetTime,
                     backup: "" }
        if (rightMenuMode === SWEnum.TIME_SEQUENCE)
            return { lane: laneLabel(laneOfBib(model.BibNumber)), lap: model.LapNumber, time: model.RunTimeString,
                     flag: program !== null && model.EventFlag !== undefined ? program.eventTypeText(Number(model.EventFlag) || 0, false)
                                                                             : "",
                     run: model.Run }
        return model.modelData !== undefined ? model.modelData : {}
    }

    // --- The keys ---
    // The lap a lane has reached, at whichever end.
    function laneLap(lane) {
        var row = getLane(lane)
        if (row < 0)
            return 0
        var entry = laneModel.get(row)
        return Math.max(Number(entry.lap0) || 0, Number(entry.lap1) || 0)
    }
    function runAction(action) {
        if (program === null || race === null)
            return
        var run = race.currentRun
        var lane = program.selectedLane
        switch (action) {
        case "settings": openSettings(); break
        case "racesList": openRacesList(); break
        case "edit": fastEdit(); break
        case "print": choosePrintout(); break
        case "printHeader": printHeader(); break
        case "toggleArmedStart": program.isArmedStart = !program.isArmedStart; break
        case "configureRace": program.createRaceConfigMenu(false, false); break
        case "configureSession": program.createSessionMenu(false); break
        case "recoverStart": editStartTime(); break
        case "changeRearm": changeRearmTime(); break
        case "annulRace":
            if (messageBox.sure(qsTr("Annul Race")))
                deleteTrial(run)
            break
        case "absentPresent": program.setAbsentPresent(lane); break
        case "disqualify": program.setDisqualifQualif(lane); break
        case "abandon": program.setAbandon(lane); break
        case "lock": program.setLocked(lane); break
        case "annulTouchPad": deleteLap(run, lane, laneLap(lane), false, true); break
        case "annulManual": deleteManualLap(run, lane, laneLap(lane)); break
        case "assignBackup": assignBackup(run, lane, laneLap(lane)); break
        case "nextRightMenu": program.rightMenuMode = program.nextRightMenuMode(program.rightMenuMode); break
        case "newTrial": newTrial(); break
        default: return
        }
        setText()
    }
    onFunctionButtonPressed: {
        var index = event.key - Qt.Key_F1
        if (index >= 0 && index < softKeys.length && softKeys[index].action)
            runAction(softKeys[index].action)
    }
    function sideKeyPressed(key) {
        var root = rootObject()
        if (root !== null)
            root.emitKey(key)
    }
    function sideKeyIndex(key) {
        return [Qiv3Enum.QKEY_A, Qiv3Enum.QKEY_B, Qiv3Enum.QKEY_C, Qiv3Enum.QKEY_D, Qiv3Enum.QKEY_E,
                Qiv3Enum.QKEY_F].indexOf(key)
    }
    function pageKeyPressed(event) {
        var side = sideKeyIndex(event.key)
        if (side >= 0) {
            if (sideKeys[side].action)
                runAction(sideKeys[side].action)
            return true
        }
        switch (event.key) {
        case Qt.Key_Escape:
            if (program !== null && program.selectedLane !== 0) {
                program.quitFromRowSelected()
                setText()
                return true
            }
            leave()
            return true
        case Qiv3Enum.QKEY_BDISP:
            handleBDispKey(isAltHeld(event))
            return true
        case Qiv3Enum.QKEY_LIGHT:
            handleLampKey(isAltHeld(event))
            return true
        case Qiv3Enum.QKEY_MENU:
            leave()
            return true
        }
        keyPressed(event.key, event.modifiers)
        return true
    }
    // Escape and the menu key: the program says whether the screen may be
    // left.
    function leave() {
        if (program !== null && !program.checkQuit())
            return
        setQuit()
        close()
    }
    function close() {
        if (application !== null)
            application.isInTimingMenu = false
        var view = form.StackView.view
        if (view && view.currentItem === form)
            view.pop()
    }

    // --- The printouts and the rearm time ---
    function choosePrintout() {
        var page = 0
        for (;;) {
            var choices = program.printoutChoices(page)
            var answer = messageBox.show(qsTr("Select the printout mode"), choices[0].text, choices[1].text,
                                         choices[2].text, choices[3].text, choices[4].text, Qiv3Enum.QKEY_ESCAPE)
            var index = answer - Qt.Key_F1
            if (index < 0 || index >= choices.length)
                return
            var type = choices[index].printoutType
            if (type === -2) {
                page = 1
                continue
            }
            if (type < 0)
                return
            if (type === SWEnum.STAMPA_CLASS_TUTTE && !messageBox.sure(qsTr("Print all races?")))
                return
            printRanking(type)
            return
        }
    }
    function changeRearmTime() {
        if (race === null || program === null)
            return
        var run = race.currentRun
        var answer = inputBox.qmlShow(qsTr("Change Rearm T."), String(program.getRearmTime(run)), "", "", "",
                                      qsTr("Ok"), qsTr("Cancel"), Qt.ImhDigitsOnly, 4)
        if (answer !== Qt.Key_F4 && answer !== Qt.Key_Return && answer !== Qt.Key_Enter)
            return
        var seconds = parseInt(inputBox.resultString, 10)
        if (isNaN(seconds) || seconds < 0)
            return
        program.setRearmTime(run, seconds)
        loadRunParameters()
    }

    // --- The pages the screen opens ---
    function pushPage(url, properties) {
        var view = form.StackView.view
        if (!view)
            return null
        return view.push(Qt.resolvedUrl(url), properties)
    }
    function openSettings() {
        settings = pushPage("SettingsSwimming.qml", {
            objectName: "settingsSwimming", formTitle: qsTr("Settings"), formMenuTitle: "",
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false,
            isFormSettingsSelected: true
        })
        if (settings)
            settings.popping.connect(settingsPopping)
    }
    function openRacesList() {
        racesList = pushPage("TrialListSwimming.qml", {
            objectName: "formTrialListSwimming", formTitle: qsTr("Races List"), formMenuTitle: "",
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false
        })
        if (racesList) {
            racesList.popping.connect(racesListPopping)
            if (racesList.changeRun !== undefined)
                racesList.changeRun.connect(form.changeRun)
        }
    }
    // The events of the heat in edit; the program keeps the worker's hands
    // off them meanwhile.
    function fastEdit() {
        if (program === null || !program.checkQuit())
            return
        enterInEdit()
        editMenu = pushPage("EditSwimmingEvents.qml", {
            objectName: "formEditSwimmingEvents", formTitle: qsTr("Edit"), formMenuTitle: "",
            isFormSyncVisible: false, isFormTestHwVisible: false, isFormSettingsVisible: false
        })
        if (!editMenu) {
            quitFromEdit()
            return
        }
        editMenu.popping.connect(editMenuPopping)
        if (editMenu.tableViewEventChanged !== undefined)
            editMenu.tableViewEventChanged.connect(form.tableViewEventChanged)
        if (editMenu.tableViewDeleteEvent !== undefined)
            editMenu.tableViewDeleteEvent.connect(form.tableViewDeleteEvent)
    }
    // A page the screen opened gives the focus back to the screen.
    function restoreFocus() {
        form.forceActiveFocus()
    }
    function settingsPopping() {
        settings = null
        quitFromSettings()
        loadRunParameters()
        setText()
        Qt.callLater(restoreFocus)
    }
    function racesListPopping() {
        racesList = null
        loadRunParameters()
        setText()
        Qt.callLater(restoreFocus)
    }
    function editMenuPopping() {
        editMenu = null
        quitFromEdit()
        setText()
        Qt.callLater(restoreFocus)
    }

    // --- What the program announces ---
    Connections {
        target: form.program
        ignoreUnknownSignals: true
        function onRunChanged(text) {
            if (!txtRun.activeFocus)
                txtRun.text = text
            form.refreshSides()
            form.loadRunParameters()
            form.setText()
        }
        function onTimeChanged(text) { form.runningTime = text }
        function onLapNumberChanged(lap, totalLap) {
            form.lapNumber = lap
            form.lapNumberText = lap
            if (totalLap !== "") {
                form.maxLapNumber = totalLap
                if (!txtMaxLapNumber.activeFocus)
                    txtMaxLapNumber.text = totalLap
            }
        }
        function onSemaGreenChanged(isOn) { form.semaGreenOn = isOn }
        function onSemaYellowChanged(isOn) { form.semaYellowOn = isOn }
        function onSemaRedChanged(isOn) { form.semaRedOn = isOn }
        function onSemaTimeChanged(text) { form.semaTimeText = text }
        function onTimerGaugeChanged(value, maxValue) {
            form.gaugeValue = value
            form.gaugeMaxValue = maxValue
        }
        function onLaneStateChanged(row, side, flag, rank) { form.laneFlagShown(row, side, flag, rank) }
        function onLaneLapChanged(row, side, lap) { form.setLaneValue(row, side, "lap", lap > 0 ? String(lap) : "") }
        function onLaneTimeChanged(row, side, time) { form.setLaneValue(row, side, "time", time) }
        function onLaneManualChanged(row, side) { form.lightTouch(row, side, 0) }
        function onLaneTouchpadChanged(row, side) { form.lightTouch(row, side, form.isOnlyManual ? 0 : 1) }
        function onLaneBalanceChanged(row, side) { form.lightTouch(row, side, 1) }
        function onLaneDirectionChanged(row, side, expectedTime, currentTime) {
            var index = form.getLane(row)
            if (index < 0)
                return
            form.laneModel.setProperty(index, "direction", side)
            form.laneModel.setProperty(index, "expected", expectedTime)
            form.laneModel.setProperty(index, "current", currentTime)
        }
        function onUiStatusChanged(uiStatus) {
            form.currentUiStatus = uiStatus
            form.setText()
        }
        function onUiStatusRefresh() {
            form.loadRunParameters()
            form.setText()
        }
        function onSelectedLaneChanged() { form.setText() }
        function onRightMenuModeChanged() {
            form.refreshResults()
            form.setText()
        }
        function onIsLaneNumberFrom0Changed() { form.relabelLanes() }
        function onIsDirectionRightToLeftChanged() { form.refreshSides() }
        function onIsTwoSidesChanged() { form.refreshSides() }
        function onArmedStartChanged() { form.setText() }
        function onNotifyBackgroundRaceDataChanged() { form.loadRunParameters() }
        function onClosing() { form.close() }
    }
    Connections {
        target: form.systemHwObject()
        ignoreUnknownSignals: true
        function onIsAltPressedChanged() { form.setText() }
    }
    // The race and laps fields: Return takes the number typed, Escape keeps
    // the heat's.
    Connections {
        target: txtRun
        function onAccepted() {
            var run = parseInt(txtRun.text, 10)
            form.forceActiveFocus()
            if (!isNaN(run) && race !== null && run !== race.currentRun)
                form.changeRun(run)
        }
        function onLeft() {
            form.forceActiveFocus()
            form.loadRunParameters()
        }
    }
    Connections {
        target: txtMaxLapNumber
        function onAccepted() {
            var laps = parseInt(txtMaxLapNumber.text, 10)
            form.forceActiveFocus()
            if (!isNaN(laps) && laps > 0)
                form.changeMaxLapNumber(laps)
        }
        function onLeft() {
            form.forceActiveFocus()
            form.loadRunParameters()
        }
    }
}
