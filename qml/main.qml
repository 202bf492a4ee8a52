import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import QtQml 2.15
import corvantis.Qiv3 1.0
import "menu"
import "customcontrols"
import "forms"

// The whole screen of the device: the program-wide user-interface state, the
// main window with its status line, page stack, information bar and boxes,
// and, in the desktop edition, the device around the screen with its keys
// and the event bar.
QtObject {
    id: applicationQML
    objectName: "applicationQML"

    // Where the context gives no flag, the device's own look applies.
    // Set by the program's entry before the window loads; a host that loads
    // the window without it (the application's own tests) leaves them unset.
    readonly property bool isEmulator: appEmulator === true
    readonly property bool isDebugBuild: isDebug === true
    property bool appSplash: isEmulator && !isDebugBuild
    property int eventBarHeight: 100
    property int toolBarHeight: 25
    // The device picture around the screen, and where the screen sits in it.
    readonly property int devicePictureWidth: 1222
    readonly property int devicePictureHeight: 700
    readonly property int screenX: isEmulator ? 211 : 0
    readonly property int screenY: isEmulator ? 65 : 0
    property int appWidth: isEmulator ? devicePictureWidth : 800
    property int appHeight: isEmulator ? devicePictureHeight + eventBarHeight : 480
    property int power_shutdown_menu: 2000
    property int xPosition: 0
    property int yPosition: 0
    property int yShift: 0
    property bool isToShowOnlineRankingForm: false
    property bool isToShowOnlineStartingListForm: false
    property bool isToShowPanneroEmulatorForm: application ? application.isShowDisplayboardEmulator : false
    property bool isToShowPrintoutForm: application ? application.isShowPrintoutWindow : false
    property bool isToShowSerialoutForm: false
    property real appXScale: 1
    property real appYScale: 1
    property var winOnlineRanking: null
    property var winOnlineStartingList: null
    property var winPrintout: null
    property var winSerialout: null
    property var winQuellin: null
    property var winPanneroEmulator: null
    property var prgForm: null
    // The race the kept program screen was made for.
    property var prgFormRace: null
    property var fastSetting: null
    property var fastDisplayboard: null
    property var fastBrightness: null
    property var fastLinesHoldoff: null
    property var fastLinesExclusion: null
    property var fastTestTouch: null
    property var raceQML: null
    property int testPrinterCounter: 1
    property bool isLowBattery: false
    property bool isShutDownRequired: false
    property bool isExtSupplyValid: false
    property bool cpuDieTempOk: true
    property var batteryPerc: 100
    property bool initializing: true
    property bool isWaitPleaseVisible: false
    property color colorBusyIndicator: "#eee230"
    property color colorDefaultBackground: "#363636"
    property color colorDefaultText: "white"
    property color colorRed: "#d12f2f"
    property color colorYellow: "#d29730"
    property color colorGreen: "#007743"
    property bool virtualKeyboardVisible: false
    // The height the on-screen keyboard takes from the foot of the screen
    // while it shows (0 when hidden).
    property int virtualKeyboardHeight: 0
    // The on-screen keyboard is for touch input: a touch lets it show for
    // the focused text control, a key of a hardware keyboard hides it.
    property bool isKeyboardForTouch: false
    property var lastKeyEventKey: 0
    property var lastKeyEventModifiers: 0
    property var lastKeyEventNativeScanCode: 0
    property var splashWindow: null
    property alias mainForm: mainForm

    function qmltypeof(obj, className) {
        return obj !== null && obj !== undefined && String(obj).indexOf(className + "(") === 0
    }
    function qmlParentTypeof(obj, className) {
        for (var item = obj; item !== null && item !== undefined; item = item.parent)
            if (qmltypeof(item, className))
                return true
        return false
    }
    function isApplicationForm(formName) {
        return ["prgSingleStartForm", "prgPcOnlineForm", "prgPcOnlineStartForm", "prgCountdownForm",
                "prgSimpleStopwatchForm", "prgShowJumpingForm", "prgTrainingLightForm",
                "prgVintageCarsTrainingForm", "prgParallelSlalomForm", "prgDualTimerForm",
                "prgSwimmingForm"].indexOf(formName) >= 0
    }
    function resolvePath(filePath) {
        var path = String(filePath)
        if (path.indexOf("file:///") === 0)
            return Qt.platform.os === "windows" ? path.substring(8) : path.substring(7)
        if (path.indexOf("file:") === 0)
            return path.substring(5)
        return path
    }

    // --- Quit and power ---
    function queryCloseApp() {
        if (longPressTimer.inQueryCloseApp)
            return
        longPressTimer.inQueryCloseApp = true
        var touchText = systemHw && systemHw.touchEnabled ? qsTr("Disable touch") : qsTr("Enable touch")
        var answer = messageBox.show(qsTr("Select the operation"), qsTr("Shutdown"), touchText,
                                     qsTr("Touchscreen Test"), "", qsTr("Cancel"), Qiv3Enum.QKEY_ESCAPE)
        longPressTimer.inQueryCloseApp = false
        if (answer === Qt.Key_F1) {
            closeApp()
        } else if (answer === Qt.Key_F2) {
            systemHw.touchEnabled = !systemHw.touchEnabled
        } else if (answer === Qt.Key_F3) {
            fastTestTouch = mainItem.pushMenu("../../menu/TestTouch.qml", qsTr("Touchscreen Test"), "")
            if (fastTestTouch)
                fastTestTouch.objectName = "FastTestTouchForm"
        }
    }
    function closeApp() {
        if (messageBox.sure(qsTr("Quit from QivPro")))
            closeEffective()
    }
    function checkQuit() {
        closeApp()
    }
    function closeEffective() {
        isWaitPleaseVisible = true
        busyGlobalContainer.visible = true
        if (application)
            application.closeForQuit()
        if (isEmulator)
            Qt.quit()
        else
            systemHw.linuxShutDown()
    }

    // --- Keys ---
    // receiver, when given, gets the key instead of the focused item.
    function emitKey(key, receiver) {
        keyEmitter.emitKey(key, receiver === undefined ? null : receiver)
    }
    function pressKey(key) {
        keyEmitter.pressKey(key)
    }
    function releaseKey(key) {
        keyEmitter.releaseKey(key)
    }
    // The line lock and hold-off keys; systemHw knows their rules.
    function handleLockedHoldoffKeys(event) {
        if (systemHw)
            systemHw.handleLockedHoldoffKeys(event.key, event.modifiers)
    }

    // --- Extra windows ---
    function showWindow(document, propertyName) {
        if (applicationQML[propertyName] !== null)
            return applicationQML[propertyName]
        var component = Qt.createComponent(document)
        if (component.status !== Component.Ready) {
            console.log(component.errorString())
            return null
        }
        var window = component.createObject(applicationQML)
        if (window === null) {
            console.log(component.errorString())
            return null
        }
        var maxWidth = application ? application.getMaxScreenWidth() : Screen.width
        var height = window.defaultHeight !== undefined ? window.defaultHeight : window.height
        window.x = Math.max(0, Math.min(mainForm.x + mainForm.width, maxWidth - window.width))
        window.y = Math.max(0, Math.min(mainForm.y, Screen.height - height))
        applicationQML[propertyName] = window
        window.show()
        if (!(window.flags & Qt.WindowDoesNotAcceptFocus))
            window.requestActivate()
        return window
    }
    function hideWindow(propertyName) {
        var window = applicationQML[propertyName]
        if (window === null)
            return
        applicationQML[propertyName] = null
        window.close()
        window.destroy()
    }
    function showPrintoutForm() { return showWindow("forms/Printout.qml", "winPrintout") }
    function hidePrintoutForm() { hideWindow("winPrintout") }
    function showSerialoutForm() { return showWindow("forms/Serialout.qml", "winSerialout") }
    function hideSerialoutForm() { hideWindow("winSerialout") }
    function showPanneroEmulatorForm() { return showWindow("forms/PanneroEmulator.qml", "winPanneroEmulator") }
    function hidePanneroEmulatorForm() { hideWindow("winPanneroEmulator") }
    function showOnlineRankingForm() { return showWindow("forms/OnlineRanking.qml", "winOnlineRanking") }
    function hideOnlineRankingForm() { hideWindow("winOnlineRanking") }
    function showOnlineStartingListForm() { return showWindow("forms/OnlineStartingList.qml", "winOnlineStartingList") }
    function hideOnlineStartingListForm() { hideWindow("winOnlineStartingList") }
    function showQuellinForm() { return showWindow("forms/Quellin.qml", "winQuellin") }
    function hideQuellinForm() { hideWindow("winQuellin") }

    function showSplash() {
        var component = Qt.createComponent("customcontrols/Splash.qml")
        splashWindow = component.createObject(applicationQML)
        if (splashWindow === null) {
            console.log(component.errorString())
            completeStart()
            return
        }
        splashWindow.timeout.connect(function() {
            splashWindow.close()
            splashWindow.destroy()
            splashWindow = null
            completeStart()
        })
        splashWindow.show()
    }
    function completeStart() {
        initializing = false
        if (application)
            application.isCompleted = true
    }

    property ApplicationWindow controlWindow: ApplicationWindow {
        id: mainForm
        objectName: "MainForm"
        visible: false
        title: "QivPro"
        width: applicationQML.appWidth
        height: applicationQML.appHeight
        color: applicationQML.colorDefaultBackground

        property bool isVirtualKeyboardVisible: false
        property alias stack: stack

        signal cpuDieTempOkChanged(var value)
        signal isLowBatteryChanged(var value)
        signal isShutDownRequiredChanged(var value)
        signal shortCutStartVintageCar()
        signal shortCutLapVintageCar()
        signal shortCutStopVintageCar()
        signal shortCutAuxVintageCar()

        // The keyboard shows while a text control asks for it and the operator
        // works by touch. It moves the page up just as far as the focused
        // control needs to stay clear of it and of the soft keys, which the
        // pages lift onto the keyboard's top edge.
        function checkIsVirtualKeyboardVisible() {
            isVirtualKeyboardVisible = inputPanelLoader.item !== null && inputPanelLoader.item.active
                    && applicationQML.isKeyboardForTouch
            applicationQML.virtualKeyboardVisible = isVirtualKeyboardVisible
            if (!isVirtualKeyboardVisible) {
                applicationQML.virtualKeyboardHeight = 0
                applicationQML.yShift = 0
                return
            }
            applicationQML.virtualKeyboardHeight = inputPanelLoader.item.height
            var focused = activeFocusItem
            if (!focused)
                return
            var softKeysHeight = 25
            var point = focused.mapToItem(columnItem, 0, focused.height)
            var keyboardTop = 480 - inputPanelLoader.item.height - softKeysHeight
            applicationQML.yShift = point.y > keyboardTop ? keyboardTop - point.y : 0
        }
        // The way back from the first page to the open race (or to the last
        // one on record, opened again).
        function returnToRace() {
            if (stack.depth !== 1 || application === null)
                return
            if ((currentRace === null) && application.lastRaceDB !== "")
                application.recallRace(application.lastRaceDB)
            openRaceMenu()
        }
        // The first page's way back names the last race opened, also one
        // opened, or listed, after the page was titled.
        function nameWayBack() {
            if (initialPage.backIconVisible)
                initialPage.formMenuTitle = qsTr("Recall last race ") + lastRaceName()
        }
        // The name of the race in the last race file, from the list of race
        // files (the list is only read: asking the application would forget
        // a file not listed yet).
        function lastRaceName() {
            if (application === null || RacesFileSystemListModel === null)
                return ""
            for (var row = 0; row < RacesFileSystemListModel.rowCount(); ++row) {
                var race = RacesFileSystemListModel.get(row, {})
                if (race.Path === application.lastRaceDB)
                    return race.RaceName !== undefined ? String(race.RaceName) : ""
            }
            return ""
        }
        function setBatteryImage() {
            var level = Math.max(1, Math.min(5, Math.ceil(Number(applicationQML.batteryPerc) / 20)))
            imgBattery.source = "../resources/batteriaSmall_Charge_" + level
                    + (applicationQML.isExtSupplyValid ? "B" : "") + ".png"
        }
        function destroyAllPrograms(resetRaceQML) {
            try {
                if (applicationQML.prgForm !== null) {
                    applicationQML.prgForm.destroy()
                    applicationQML.prgForm = null
                }
                if (resetRaceQML)
                    applicationQML.raceQML = null
            } catch (error) {
                console.log("Error destroyAllPrograms : " + error)
            }
        }
        function checkHoldoff() {
            return tmrHoldoff.running
        }
        // The program screens this edition makes itself, by objectName, with
        // whether the open race's program has it.
        readonly property var programFormDocuments: ({
            prgSingleStartForm: { document: "qrc:/prgs/PrgSingleStart/PrgSingleStart.qml",
                                  isOfRace: function(race) { return race.isSingleGroupStart() } },
            // The start mode times on a page of its own.
            prgPcOnlineForm: { document: "qrc:/prgs/PrgPcOnline/PrgPcOnline.qml",
                               isOfRace: function(race) {
                                   return race.isPcOnline() && typeof prgPcOnline !== "undefined" && prgPcOnline !== null
                                           && prgPcOnline.configuration !== POEnum.START_MODE } },
            prgPcOnlineStartForm: { document: "qrc:/prgs/PrgPcOnline/PrgPcOnlineStart.qml",
                                    isOfRace: function(race) {
                                        return race.isPcOnline() && typeof prgPcOnline !== "undefined" && prgPcOnline !== null
                                                && prgPcOnline.configuration === POEnum.START_MODE } },
            prgShowJumpingForm: { document: "qrc:/prgs/PrgShowJumping/PrgShowJumping.qml",
                                  isOfRace: function(race) { return race.isShowJumping() } },
            prgParallelSlalomForm: { document: "qrc:/prgs/PrgParallelSlalom/PrgParallelSlalom.qml",
                                     isOfRace: function(race) { return race.isParallelSlalom() } },
            prgDualTimerForm: { document: "qrc:/prgs/PrgDualTimer/PrgDualTimer.qml",
                                isOfRace: function(race) { return race.isDualTimer() } },
            prgSwimmingForm: { document: "qrc:/prgs/PrgSwimming/PrgSwimming.qml",
                               isOfRace: function(race) { return race.isSwimming() } },
            prgTrainingLightForm: { document: "qrc:/prgs/PrgTrainingLight/PrgTrainingLight.qml",
                                    isOfRace: function(race) { return race.isTrainingLight() } },
            prgVintageCarsTrainingForm: { document: "qrc:/prgs/PrgVintageCarsTraining/PrgVintageCarsTraining.qml",
                                          isOfRace: function(race) { return race.isVintageCarsTraining() } },
            prgSimpleStopwatchForm: { document: "qrc:/prgs/PrgSimpleStopwatch/PrgSimpleStopwatch.qml",
                                      isOfRace: function(race) {
                                          return race.isSimpleStopwatch() && typeof prgSimpleStopwatch !== "undefined"
                                                  && prgSimpleStopwatch !== null
                                                  && prgSimpleStopwatch.configuration !== SSEnum.COUNTDOWN } },
            prgCountdownForm: { document: "qrc:/prgs/PrgSimpleStopwatch/PrgCountdown.qml",
                                isOfRace: function(race) {
                                    return race.isSimpleStopwatch() && typeof prgSimpleStopwatch !== "undefined"
                                            && prgSimpleStopwatch !== null
                                            && prgSimpleStopwatch.configuration === SSEnum.COUNTDOWN } }
        })
        // The program screen of the open race with this objectName, or the
        // document that makes it; null when the race has none.
        function findProgramForm(formName) {
            if (!applicationQML.isApplicationForm(formName))
                return null
            var race = applicationQML.raceQML
            if (race !== null && typeof race.findForm === "function")
                return race.findForm(formName)
            var entry = programFormDocuments[formName]
            if (entry === undefined || currentRace === null)
                return null
            return entry.isOfRace(currentRace) ? entry.document : null
        }
        // The program screen is made once for the open race and shown again
        // each time: the program's workers bind its fields when they are
        // made, so a new screen would leave them without fields.
        function keptProgramForm(formName, document) {
            var kept = applicationQML.prgForm
            if (kept !== null && kept.objectName === formName && applicationQML.prgFormRace === currentRace)
                return kept
            destroyAllPrograms(false)
            var component = Qt.createComponent(document)
            if (component.status !== Component.Ready) {
                console.log(component.errorString())
                return null
            }
            applicationQML.prgFormRace = currentRace
            return component.createObject(stack, { objectName: formName, visible: false })
        }
        function showProgramForm(formName, menuPage) {
            var form = findProgramForm(formName)
            if (form === null)
                return
            if (typeof form === "string")
                form = keptProgramForm(formName, form)
            if (form === null)
                return
            stack.push(form)
            applicationQML.prgForm = form
            if (typeof form.init === "function")
                form.init()
            if (typeof form.show === "function")
                form.show()
            if (menuPage)
                menuPage.prgFormMenu = form
            if (application)
                application.isInTimingMenu = true
        }
        function menuPressed() {
            if (stack.currentItem && stack.currentItem.objectName === "MainTimingMenu") {
                if (messageBox.sure(qsTr("Quit from Timing Menu")))
                    goToHome(false)
                return
            }
            // From the first page the key goes back to the open race.
            if (stack.depth === 1 && openRaceMenu())
                return
            goToHome(false)
        }
        // The menu model of the open race's program; empty while no race is
        // open or its program has no menu yet.
        function raceMenuModel() {
            if (currentRace === null)
                return ""
            if (currentRace.isSingleGroupStart())
                return "qrc:/menudata/PrgSingleStart/MenuSingleStartModel.qml"
            if (currentRace.isShowJumping())
                return "qrc:/menudata/PrgShowJumping/MenuShowJumpingModel.qml"
            if (currentRace.isParallelSlalom())
                return "qrc:/menudata/PrgParallelSlalom/MenuParallelSlalomModel.qml"
            if (currentRace.isDualTimer())
                return "qrc:/menudata/PrgDualTimer/MenuDualTimerModel.qml"
            if (currentRace.isSwimming())
                return "qrc:/menudata/PrgSwimming/MenuSwimmingModel.qml"
            if (currentRace.isSimpleStopwatch())
                return "qrc:/menudata/PrgSimpleStopwatch/MenuSimpleStopwatchModel.qml"
            if (currentRace.isPcOnline())
                return "qrc:/menudata/PrgPcOnline/MenuPcOnlineModel.qml"
            if (currentRace.isTrainingLight())
                return "qrc:/menudata/PrgTrainingLight/MenuTrainingLightModel.qml"
            if (currentRace.isVintageCarsTraining())
                return "qrc:/menudata/PrgVintageCarsTraining/MenuVintageCarsTrainingModel.qml"
            return ""
        }
        // Puts the open race's menu on the first page; false without one.
        function openRaceMenu() {
            var model = raceMenuModel()
            if (model === "" || stack.depth !== 1)
                return false
            return stack.push("qrc:/menu/MenuPage.qml", {
                objectName: "MainTimingMenu", pageSource: model, formTitle: qsTr("CURRENT RACE"),
                formMenuTitle: "", isFormSyncVisible: true, isFormTestHwVisible: true, isFormSettingsVisible: true
            }) !== null
        }
        // The desktop edition has no microphone: the key has nothing to do.
        function micPressed() {
        }
        // Back to the first page; the application knows what leaving each
        // page and arriving home mean.
        function goToHome(enterInTimingMenu) {
            var leftRace = application !== null && application.isInRace()
            for (var item = stack.currentItem; stack.depth > 1; item = stack.currentItem) {
                if (item && typeof item.popping === "function")
                    item.popping()
                if (item && application)
                    application.leavePage(item.objectName, item.isNewRace === true)
                stack.pop()
            }
            if (application)
                application.arriveHome(leftRace, enterInTimingMenu === true)
            var canReturn = application !== null && application.canReturnToCurrentRace()
            initialPage.formTitle = canReturn ? qsTr("RETURN TO CURRENT RACE") : qsTr("SELECT AN OPTION")
            // The back icon and its label lead back to the race.
            initialPage.backIconVisible = canReturn
            initialPage.formMenuTitle = ""
            nameWayBack()
            stack.forceActiveFocus()
            if (enterInTimingMenu === true)
                openRaceMenu()
        }

        // The on-screen keyboard, while it is enabled.
        Loader {
            id: inputPanelLoader
            z: 20
            x: applicationQML.screenX
            width: 800
            active: systemHw !== null && systemHw.virtualKeyboardEnabled
            source: "customcontrols/VirtualKeyboardPanel.qml"
            y: applicationQML.screenY + 480 - (mainForm.isVirtualKeyboardVisible ? item.height : 0)
            onLoaded: item.isShown = Qt.binding(function() { return mainForm.isVirtualKeyboardVisible })
        }
        Connections {
            target: inputPanelLoader.item
            function onActiveChanged() { mainForm.checkIsVirtualKeyboardVisible() }
            function onHeightChanged() { mainForm.checkIsVirtualKeyboardVisible() }
        }
        // A touch on another text control moves the focus while the keyboard
        // stays up: the page moves for the control now focused.
        onActiveFocusItemChanged: checkIsVirtualKeyboardVisible()
        Connections {
            target: systemHw
            ignoreUnknownSignals: true
            function onTouchBegin() {
                applicationQML.isKeyboardForTouch = true
                mainForm.checkIsVirtualKeyboardVisible()
            }
            function onKeyPress() {
                if (!applicationQML.isKeyboardForTouch)
                    return
                applicationQML.isKeyboardForTouch = false
                mainForm.checkIsVirtualKeyboardVisible()
            }
        }

        Connections {
            target: systemHw
            ignoreUnknownSignals: true
            function onBatteryPercChanged(value) {
                applicationQML.batteryPerc = value
                mainForm.setBatteryImage()
            }
            function onIsExtSupplyValidChanged(value) {
                applicationQML.isExtSupplyValid = value
                mainForm.setBatteryImage()
            }
            function onCpuDieTempOkChanged(value) {
                applicationQML.cpuDieTempOk = value
                mainForm.cpuDieTempOkChanged(value)
                if (!value)
                    utils.showInfoMessage(qsTr("!!QivPro internal temperature is high!!"), 5000,
                                          applicationQML.colorRed)
            }
            function onIsLowBatteryChanged(value) {
                applicationQML.isLowBattery = value
                mainForm.isLowBatteryChanged(value)
                if (value)
                    utils.showInfoMessage(qsTr("!!QivPro is in low battery!!"), 5000, applicationQML.colorRed)
            }
            function onIsShutDownRequiredChanged(value) {
                applicationQML.isShutDownRequired = value
                mainForm.isShutDownRequiredChanged(value)
            }
            function onIsInCalibrationChanged() {
                rectCalibration.visible = systemHw.isInCalibration
            }
        }
        Connections {
            target: application
            ignoreUnknownSignals: true
            function onWaitPleaseChanged(show, showEsc, showGauge) {
                applicationQML.isWaitPleaseVisible = show
                busyGlobalContainer.visible = show
                lblWaitPlease.showEsc = showEsc
                if (!show) {
                    lblInfo1WaitPlease.text = ""
                    lblInfo2WaitPlease.text = ""
                }
            }
            function onInfo1WaitPleaseChanged(message) { lblInfo1WaitPlease.text = message }
            function onLastRaceDBChanged() { mainForm.nameWayBack() }
            function onInfo2WaitPleaseChanged(message) { lblInfo2WaitPlease.text = message }
            function onIsCompletedChanged() {
                // The release print and the race recovery are the start's own
                // steps (postInit, openRaceAtStart), done once there.
                if (!application.isCompleted)
                    return
                if (systemHw)
                    systemHw.touchListenerListenTo(mainForm)
                if (application.currentLanguage === "") {
                    var page = mainItem.pushMenu("menu/LanguageSettings.qml", "Qiv Pro", "")
                    if (page)
                        page.objectName = "LanguageSettings"
                }
            }
            function onNewReleaseAvailable(currentVersion, webVersion) {
                var page = stack.push(Qt.resolvedUrl("menu/NewReleaseAvailable.qml"),
                                      { objectName: "NewReleaseAvailable", formTitle: qsTr("New Release"),
                                        newRelease: webVersion, currentRelease: currentVersion })
            }
            function onReloadMenuModel(name) {
                Qt.callLater(function() {
                    for (var i = 0; i < stack.depth; ++i) {
                        var page = stack.get(i, StackView.DontLoad)
                        if (page && typeof page.reloadModel === "function")
                            page.reloadModel(name)
                    }
                })
            }
            function onIsClosingChanged() { tmrCloseApp.start() }
            function onIsClosingBySigtermChanged() { tmrCloseApp.start() }
        }
        Connections {
            target: RacesFileSystemListModel
            ignoreUnknownSignals: true
            function onRowsInserted() { mainForm.nameWayBack() }
            function onDataChanged() { mainForm.nameWayBack() }
        }
        Connections {
            target: infoBarMessage
            function onShowInfoMessage(message, time, color) {
                infoBar.add(message, time, color)
            }
        }

        Timer {
            id: tmrCloseApp
            interval: 100
            repeat: false
            running: false
            property bool done: false
            onTriggered: {
                if (done)
                    return
                done = true
                busyGlobalContainer.visible = true
            }
        }

        Utils { id: utils }
        Excel { id: excel }
        PDFPrinter { id: pdfPrinter }
        QtObject { id: raceLoader }
        TimeValidator { id: timeValidator }
        DateValidator { id: dateValidator }
        DateTimeUtil { id: dateTimeUtil }

        Component {
            id: emptyListModel
            ListModel {}
        }

        Timer {
            id: tmrHoldoff
            interval: 600
        }

        BaseForm {
            id: mainItem
            objectName: "mainItem"
            anchors.fill: parent
            focus: true
            transform: Scale { xScale: applicationQML.appXScale; yScale: applicationQML.appYScale }

            // The open boxes, oldest first (the queue keeps their turn).
            property alias messageBoxList: boxQueue.boxes
            property alias messageBoxListCounter: boxQueue.count

            BoxQueue {
                id: boxQueue
                container: rectBoxContainer
                messageBoxComponent: Component { MessageBox {} }
                inputBoxComponent: Component { InputBox {} }
                inputComboBoxComponent: Component { InputComboBox {} }
                semaBoxComponent: Component { MessageBox { objectName: "semaBox" } }
                rawEventsBoxComponent: Component { RawEventsBox {} }
                onFocusBackRequested: if (stack.currentItem) stack.currentItem.forceActiveFocus()
            }

            function addMessageBox() { return boxQueue.create(BoxQueue.MessageBox) }
            function addInputBox() { return boxQueue.create(BoxQueue.InputBox) }
            function addInputComboBox() { return boxQueue.create(BoxQueue.InputComboBox) }
            function addSemaBox() { return boxQueue.create(BoxQueue.SemaBox) }
            function addRawEventsBox() { return boxQueue.create(BoxQueue.RawEventsBox) }
            function getLastMessageBox() { return boxQueue.last() }
            function checkLastMessageBox(messageBoxObjectName) { return boxQueue.isLast(messageBoxObjectName) }
            function setFocusAfterClosingMessageBox() { boxQueue.requestFocusBack() }
            // Pushes a page; formPath is relative to this document (a path
            // that climbs above the root stays at the root).
            // A document that cannot be made gives the caller no page, and
            // the stack stays as it was (a caller waits for its page's end).
            function pushMenu(formPath, formTitle, formMenuTitle) {
                var component = Qt.createComponent(Qt.resolvedUrl(formPath))
                if (component.status !== Component.Ready) {
                    console.warn(component.errorString())
                    return null
                }
                var page = stack.push(component, {
                    formTitle: formTitle, formMenuTitle: formMenuTitle,
                    isFormSyncVisible: true, isFormTestHwVisible: true, isFormSettingsVisible: true
                })
                return page === undefined ? null : page
            }

            Image {
                objectName: "devicePicture"
                visible: applicationQML.isEmulator
                z: 1
                width: applicationQML.devicePictureWidth
                height: applicationQML.devicePictureHeight
                source: applicationQML.isEmulator ? "resources/Layout Qiv3.png" : ""
            }

            Rectangle {
                id: eventBar
                objectName: "eventBar"
                visible: applicationQML.isEmulator
                y: applicationQML.devicePictureHeight
                width: parent.width
                height: applicationQML.eventBarHeight
                color: "#8E8E8E"
                z: 1

                component KeyImageButton: Image {
                    property int key: 0
                    anchors.verticalCenter: parent.verticalCenter
                    MouseArea {
                        anchors.fill: parent
                        onPressed: applicationQML.pressKey(parent.key)
                        onReleased: applicationQML.releaseKey(parent.key)
                    }
                }
                KeyImageButton {
                    id: btnMic
                    x: 15
                    key: Qiv3Enum.QKEY_MIC
                    source: "resources/MicButton.png"
                }
                KeyImageButton {
                    id: btnTab
                    anchors.right: btnLamp.left
                    anchors.rightMargin: 5
                    key: Qiv3Enum.QKEY_BDISP
                    source: "resources/TabButton.png"
                }
                KeyImageButton {
                    id: btnLamp
                    anchors.right: parent.right
                    anchors.rightMargin: 15
                    key: Qiv3Enum.QKEY_LIGHT
                    source: "resources/LampButton.png"
                }
                Image {
                    id: eventButtons
                    anchors.centerIn: parent
                    source: "resources/EventButtons.png"

                    component EventArea: MouseArea {
                        property int type: 0
                        width: 80
                        height: parent.height
                        onPressed: eventGenerator.generateEvent(type, true)
                        onReleased: eventGenerator.generateEvent(type, false)
                    }
                    EventArea {
                        objectName: "buttonSTA"
                        x: 1
                        type: EventGenerator.EVT_GEN_TYPE_START_KEY
                    }
                    EventArea {
                        objectName: "buttonLAP"
                        x: 128
                        type: EventGenerator.EVT_GEN_TYPE_LAP_KEY
                    }
                    EventArea {
                        objectName: "buttonSTO"
                        x: 256
                        type: EventGenerator.EVT_GEN_TYPE_STOP_KEY
                    }
                    EventArea {
                        objectName: "buttonAUX"
                        x: 382
                        type: EventGenerator.EVT_GEN_TYPE_AUX_KEY
                    }
                }
            }

            Rectangle {
                id: busyGlobalContainer
                objectName: "busyGlobalContainer"
                x: applicationQML.screenX
                y: applicationQML.screenY
                width: 800
                height: 480
                z: 100
                visible: false
                color: "#cc000000"

                BusyIndicatorItem {
                    id: busyGlobal
                    anchors.centerIn: parent
                    running: busyGlobalContainer.visible
                    dimension: 96
                }
                Text {
                    id: lblWaitPlease
                    property bool showEsc: false
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: -200
                    color: applicationQML.colorBusyIndicator
                    font.pixelSize: 48
                    text: showEsc ? qsTr("WAIT PLEASE (ESC to quit)") : qsTr("WAIT PLEASE")
                }
                Text {
                    id: lblInfo1WaitPlease
                    y: 300
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    color: applicationQML.colorDefaultText
                    font.pixelSize: 48
                    fontSizeMode: Text.HorizontalFit
                }
                Text {
                    id: lblInfo2WaitPlease
                    anchors.top: lblInfo1WaitPlease.bottom
                    anchors.topMargin: 20
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    color: applicationQML.colorDefaultText
                    font.pixelSize: 48
                    fontSizeMode: Text.HorizontalFit
                }
            }

            // The screen of the device: what the page column shows while the
            // on-screen keyboard moves it up stays inside the screen, off the
            // device's frame.
            Item {
                id: screenViewport
                objectName: "screenViewport"
                x: applicationQML.screenX
                y: applicationQML.screenY
                width: 800
                height: 480
                z: 1
                clip: true

                Item {
                    id: columnItem
                    y: applicationQML.yShift
                    width: 800
                    height: 480
                    Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

                    Rectangle {
                        id: toolBar
                        objectName: "toolBar"
                        width: parent.width
                        height: applicationQML.toolBarHeight
                        clip: true
                        color: "black"

                        function getCurrentTime() {
                            var now = dateTimeUtil.getDateTime()
                            return dateTimeUtil.displayDate(now) + "  " + clockText(now)
                        }
                        // Hours, minutes and seconds (the five right columns, the
                        // decimals, are cut off), on the configured clock.
                        function clockText(now) {
                            var time = dateTimeUtil.displayTime(now, 5).trim()
                            if (!application || application.timeFormat === Qiv3Enum.TIME_FORMAT_24_H)
                                return time
                            var hours = parseInt(time.substr(0, 2), 10)
                            var twelve = hours % 12 === 0 ? 12 : hours % 12
                            return (twelve < 10 ? "0" : "") + twelve + time.substr(2) + (hours < 12 ? "am" : "pm")
                        }
                        function isSynchronized() {
                            return application !== null && application.synchronizationOrigin !== Qiv3Enum.NO_SYNCH_ORIGIN
                        }

                        Text {
                            id: timeOfDay
                            objectName: "timeOfDay"
                            x: 36
                            anchors.verticalCenter: parent.verticalCenter
                            font.family: "Droid Sans Numbers"
                            font.pointSize: 16
                            color: toolBar.isSynchronized() ? applicationQML.colorDefaultText : applicationQML.colorYellow
                            text: toolBar.getCurrentTime()
                        }
                        Timer {
                            id: timerTimeOfDay
                            interval: 300
                            repeat: true
                            running: true
                            onTriggered: timeOfDay.text = toolBar.getCurrentTime()
                        }
                        Timer {
                            id: tmrBlinkingIcons
                            property int timerCounter: 0
                            property real opacity: 1
                            interval: 1000
                            repeat: true
                            running: !applicationQML.cpuDieTempOk || applicationQML.isLowBattery
                            onTriggered: {
                                timerCounter++
                                opacity = timerCounter % 2 === 0 ? 1 : 0.2
                            }
                            onRunningChanged: if (!running) opacity = 1
                        }
                        Timer {
                            id: tmrTemperature
                            interval: 3000
                            repeat: true
                            running: application !== null && application.showCPUTemperature
                            triggeredOnStart: true
                            onTriggered: tempValue.text = qsTr("Temp: ") + mainSystemStatus.tempCPU + "\u00b0"
                        }
                        SystemStatusItem { id: mainSystemStatus }

                        Row {
                            id: statusRow
                            anchors.right: parent.right
                            anchors.rightMargin: 8
                            height: parent.height
                            spacing: 4
                            layoutDirection: Qt.RightToLeft

                            component StatusIcon: Image {
                                height: statusRow.height - 4
                                width: height
                                anchors.verticalCenter: parent.verticalCenter
                                fillMode: Image.PreserveAspectFit
                                opacity: tmrBlinkingIcons.opacity
                            }

                            Text {
                                id: batteryValue
                                width: 35
                                height: parent.height
                                verticalAlignment: Text.AlignVCenter
                                color: "white"
                                font.pixelSize: 12
                                text: applicationQML.batteryPerc + "%"
                            }
                            StatusIcon {
                                id: imgBattery
                                objectName: "imgBattery"
                                source: "../resources/batteriaSmall_Charge_5.png"
                            }
                            Text {
                                id: tempValue
                                height: parent.height
                                verticalAlignment: Text.AlignVCenter
                                visible: application !== null && application.showCPUTemperature
                                color: "white"
                                font.pixelSize: 12
                            }
                            StatusIcon {
                                id: imgTempWarning
                                visible: !applicationQML.cpuDieTempOk
                                source: visible ? "resources/tempWarning.png" : ""
                            }
                            StatusIcon {
                                id: imgNetEnabled
                                visible: net !== null && net.isActive && net.isConnected && net.isSynchronized
                                source: visible ? "resources/rete_on_ok.png" : ""
                            }
                            StatusIcon {
                                id: imgNetEnabledNotSynch
                                visible: net !== null && net.isActive && net.isConnected && !net.isSynchronized
                                source: visible ? "resources/rete_on_nosync.png" : ""
                            }
                            StatusIcon {
                                id: imgNetDisconnected
                                visible: net !== null && net.isActive && !net.isConnected
                                source: visible ? "resources/rete_on.png" : ""
                            }
                            StatusIcon {
                                id: imgCalibration
                                visible: systemHw !== null && systemHw.isInCalibration
                                source: visible ? "resources/calibrazione.png" : ""
                            }
                            StatusIcon {
                                id: imgGPS
                                visible: gps !== null && gps.isEnabled && gps.isValid && gps.syncMode === GPSEnum.GPS_SYNC_NONE
                                source: visible ? "resources/gps.png" : ""
                            }
                            StatusIcon {
                                id: imgGPSSynched
                                visible: gps !== null && gps.isEnabled && gps.isValid && gps.syncMode !== GPSEnum.GPS_SYNC_NONE
                                         && gps.isSynchedByCountinuos
                                source: visible ? "resources/gps_synced.png" : ""
                            }
                            StatusIcon {
                                id: imgGPSNoSynched
                                visible: gps !== null && gps.isEnabled && gps.isValid && gps.syncMode !== GPSEnum.GPS_SYNC_NONE
                                         && !gps.isSynchedByCountinuos
                                source: visible ? "resources/gps_no_synced.png" : ""
                            }
                            StatusIcon {
                                id: imgGPSError
                                visible: gps !== null && gps.isEnabled && !gps.isValid
                                source: visible ? "resources/gps_no.png" : ""
                            }
                            StatusIcon {
                                id: imgNoTouch
                                visible: systemHw !== null && !systemHw.touchEnabled
                                source: visible ? "resources/notouch.png" : ""
                            }
                            StatusIcon {
                                id: imgModemNetworkSignal
                                visible: modem !== null && modem.modemType !== ModemEnum.MODEM_TYPE_DISABLED
                                source: visible ? "resources/GSM_" + Math.max(0, Math.min(4, modem.networkSignal)) + ".png" : ""
                            }
                            StatusIcon {
                                id: imgWifiSignal
                                visible: systemHw !== null && systemHw.isWifiEnabled
                                source: visible ? "resources/wifi_" + Math.max(0, Math.min(4, systemHw.wifiSignalLevel)) + ".png" : ""
                            }
                            StatusIcon {
                                id: imgBlouetooth
                                visible: systemHw !== null && systemHw.isBluetoothEnabled
                                source: visible ? (systemHw.hasBluetoothProblem ? "qrc:/resources/BT_r.png" : "qrc:/resources/BT.png") : ""
                            }
                            StatusIcon {
                                id: imgPrinterPause
                                visible: printer !== null && printer.isHeadUp === true
                                source: visible ? "resources/stampa_pausa.png" : ""
                            }
                            StatusIcon {
                                id: imgPrinterProblem
                                visible: printer !== null && (printer.isTempError === true || printer.isHwError === true)
                                source: visible ? "resources/stampaKO.png" : ""
                            }
                            StatusIcon {
                                id: imgNoPaper
                                visible: printer !== null && printer.isOutOfPaper === true
                                source: visible ? "resources/cartaKO.png" : ""
                            }
                            Text {
                                id: rectQuellin
                                height: parent.height
                                verticalAlignment: Text.AlignVCenter
                                visible: systemHw !== null && systemHw.connectedQuellin > 0
                                color: "white"
                                font.pixelSize: 12
                                text: "Quellin: " + (systemHw !== null ? systemHw.connectedQuellin : 0)
                            }
                        }
                    }

                    InfoBar {
                        id: infoBar
                        width: parent.width
                        height: applicationQML.toolBarHeight
                        z: 2
                    }

                    StackView {
                        id: stack
                        objectName: "stack"
                        y: applicationQML.toolBarHeight
                        width: parent.width
                        height: parent.height - y
                        focus: true
                        clip: true
                        pushEnter: Transition { PropertyAnimation { property: "opacity"; from: 0; to: 1; duration: 0 } }
                        pushExit: Transition { PropertyAnimation { property: "opacity"; from: 0; to: 1; duration: 0 } }
                        popEnter: Transition { PropertyAnimation { property: "opacity"; from: 0; to: 1; duration: 0 } }
                        popExit: Transition { PropertyAnimation { property: "opacity"; from: 0; to: 1; duration: 0 } }

                        initialItem: MenuPage {
                            id: initialPage
                            objectName: "initialPage"
                            onBackButtonClicked: mainForm.returnToRace()
                            pageSource: "../menudata/MainMenuModel.qml"
                            formMenuTitle: ""
                            formTitle: qsTr("SELECT AN OPTION")
                            backIconVisible: false
                            isFormSyncVisible: true
                            isFormTestHwVisible: true
                            isFormSettingsVisible: true
                            focus: true
                        }
                    }
                }
            }

            Rectangle {
                id: rectCalibration
                x: applicationQML.screenX
                y: applicationQML.screenY + applicationQML.toolBarHeight
                width: 800
                height: 455
                z: 10
                visible: false
                color: "transparent"

                MessageBox {
                    id: msgBoxCalibration
                    objectName: "msgBoxCalibration"
                    isOpen: rectCalibration.visible
                    headerText: systemHw !== null ? systemHw.batteryCalibrationMessage : ""
                    textF5: qsTr("Cancel")
                    onSetResult: {
                        if (systemHw !== null)
                            systemHw.disableCalibration()
                        rectCalibration.visible = false
                    }
                }
            }

            Item {
                id: rectBoxContainer
                objectName: "rectBoxContainer"
                x: applicationQML.screenX
                y: applicationQML.screenY + applicationQML.toolBarHeight
                width: 800
                height: 455
                z: 10
                visible: mainItem.messageBoxListCounter > 0
            }

            component KeyArea: MouseArea {
                property int key: 0
                visible: applicationQML.isEmulator
                z: 2
                onClicked: applicationQML.emitKey(key)
            }
            KeyArea { objectName: "buttonA"; x: 0; y: 53; width: 100; height: 100; key: Qiv3Enum.QKEY_A }
            KeyArea { objectName: "buttonB"; x: 0; y: 192; width: 100; height: 100; key: Qiv3Enum.QKEY_B }
            KeyArea { objectName: "buttonC"; x: 0; y: 332; width: 100; height: 100; key: Qiv3Enum.QKEY_C }
            KeyArea { objectName: "buttonD"; x: 1122; y: 53; width: 100; height: 100; key: Qiv3Enum.QKEY_D }
            KeyArea { objectName: "buttonE"; x: 1122; y: 192; width: 100; height: 100; key: Qiv3Enum.QKEY_E }
            KeyArea { objectName: "buttonF"; x: 1122; y: 332; width: 100; height: 100; key: Qiv3Enum.QKEY_F }
            KeyArea { objectName: "buttonF1"; x: 238; y: 592; width: 104; height: 102; key: Qiv3Enum.QKEY_F1 }
            KeyArea { objectName: "buttonF2"; x: 400; y: 592; width: 104; height: 102; key: Qiv3Enum.QKEY_F2 }
            KeyArea { objectName: "buttonF3"; x: 558; y: 592; width: 104; height: 102; key: Qiv3Enum.QKEY_F3 }
            KeyArea { objectName: "buttonF4"; x: 720; y: 592; width: 104; height: 102; key: Qiv3Enum.QKEY_F4 }
            KeyArea { objectName: "buttonF5"; x: 880; y: 592; width: 104; height: 102; key: Qiv3Enum.QKEY_F5 }
            KeyArea {
                objectName: "buttonMenu"; x: 1126; y: 604; width: 80; height: 80; key: Qiv3Enum.QKEY_MENU
                onPressed: longPressTimer.restart()
                onReleased: longPressTimer.stop()
            }
        }

        TapHandlerItem {
            id: tapHandlerItem
            anchors.fill: parent
            z: 200
            visible: application !== null && application.isTapHandlerEnabled
            TapHandler {
                enabled: tapHandlerItem.visible
                grabPermissions: PointerHandler.ApprovesTakeOverByAnything
                onTapped: tapHandlerItem.activateAnimation(eventPoint.position.x, eventPoint.position.y)
            }
        }

        Timer {
            id: longPressTimer
            property bool inQueryCloseApp: false
            interval: applicationQML.power_shutdown_menu
            repeat: false
            onTriggered: applicationQML.queryCloseApp()
        }

        Component.onCompleted: setBatteryImage()
    }

    Component.onCompleted: {
        mainForm.visible = true
        if (appSplash)
            showSplash()
        else
            Qt.callLater(completeStart)
    }
}
