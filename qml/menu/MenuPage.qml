import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"
import "../js/ImportExportKinds.js" as ImportExportKinds

// A menu of the device: the icon grid of a menu model. Choosing an entry
// runs its action, opens its sub-menu or pushes its page; an entry whose
// page does not exist (yet) is shown disabled.
MenuPageForm {
    id: menuPage

    property var listInitials: []
    property var prgFormMenu: null
    // The entry chosen last, as handed to openEntry.
    property var lastChosenEntry: null

    bottomButtonsVisible: textF1 !== "" || textF2 !== "" || textF3 !== "" || textF4 !== "" || textF5 !== ""

    // The shared objects of the main window, where this page lives in it.
    function mainWindow() {
        return mainForm
    }
    function stackView() {
        return menuPage.StackView.view
    }
    function isRaceOpen() {
        return currentRace !== null
    }

    // Initials from the words of a label, split on blanks, "&", "/" and "-".
    function createInitials(text) {
        var words = String(text).split(/[\s&\/\-]+/)
        var initials = ""
        for (var i = 0; i < words.length; ++i)
            if (words[i].length > 0)
                initials += words[i].charAt(0).toUpperCase()
        return initials
    }

    function documentExists(url) {
        var path = String(url)
        if (path.indexOf("qrc:") === 0)
            path = ":" + path.substring(4)
        else if (path.indexOf("file://") === 0)
            path = path.substring(7)
        return utils.fileExists(path)
    }

    // The document of the open program's settings page; the race tells its
    // program (PC-online and vintage cars share theirs).
    function programSettingsPage() {
        if (!isRaceOpen())
            return ""
        var pages = [
            [currentRace.isSingleGroupStart(), "../prgs/PrgSingleStart/SettingsSingleStart.qml"],
            [currentRace.isPcOnline(), "../prgs/PrgPcOnline/SettingsPcOnline.qml"],
            [currentRace.isSimpleStopwatch(), "../prgs/PrgSimpleStopwatch/SettingsSimpleStopwatch.qml"],
            [currentRace.isShowJumping(), "../prgs/PrgShowJumping/MenuPageSettingsShowJumping.qml"],
            [currentRace.isSwimming(), "../prgs/PrgSwimming/SettingsSwimming.qml"],
            [currentRace.isParallelSlalom(), "../prgs/PrgParallelSlalom/SettingsParallelSlalom.qml"],
            [currentRace.isDualTimer(), "../prgs/PrgDualTimer/SettingsDualTimer.qml"],
            [currentRace.isTrainingLight(), "../prgs/PrgTrainingLight/SettingsTrainingLight.qml"]
        ]
        for (var i = 0; i < pages.length; ++i)
            if (pages[i][0])
                return Qt.resolvedUrl(pages[i][1])
        return ""
    }

    function hasAction(name) {
        return menuModel !== null && menuModel.actions !== undefined && menuModel.actions !== null
                && typeof menuModel.actions[name] === "function"
    }

    function entryPage(entry) {
        if (entry.page === "StartingList.qml" && isRaceOpen() && currentRace.isParallelOrDualTimer())
            return "StartingListDual.qml"
        return entry.page
    }

    // Whether choosing the entry leads anywhere now.
    function isEntryEnabled(entry) {
        if (entry.param === "empty")
            return false
        if (hasAction(entry.name))
            return true
        if (entry.form !== undefined && entry.form !== "")
            return isRaceOpen() && mainWindow() !== null && mainWindow().findProgramForm(entry.form) !== null
        if (entry.page === "MenuPage.qml")
            return entry.listModel !== undefined && entry.listModel !== "" && documentExists(Qt.resolvedUrl(entry.listModel))
        if (entry.page === "Settings") {
            var settingsPage = programSettingsPage()
            return settingsPage !== "" && documentExists(settingsPage)
        }
        if (entry.page === undefined || entry.page === "")
            return false
        if (entry.page === "ImportExport.qml" && !ImportExportKinds.isServed(entry.param))
            return false
        return documentExists(Qt.resolvedUrl(entryPage(entry)))
    }

    function field(element, name, fallback) {
        var value = element[name]
        return value === undefined || value === null ? fallback : value
    }

    // The entries of the loaded model, with what the grid needs to show them.
    function readEntries() {
        var list = []
        var initials = []
        if (menuModel === null) {
            entries = list
            listInitials = initials
            return
        }
        for (var i = 0; i < menuModel.count; ++i) {
            var element = menuModel.get(i)
            var entry = {
                name: field(element, "name", ""),
                title: field(element, "title", ""),
                menuTitle: field(element, "menuTitle", field(element, "text", "")),
                text: field(element, "text", ""),
                page: field(element, "page", ""),
                image: field(element, "image", ""),
                back: field(element, "back", ""),
                listModel: field(element, "listModel", ""),
                param: field(element, "param", ""),
                form: field(element, "form", ""),
                isFormSyncVisible: field(element, "isFormSyncVisible", true),
                isFormTestHwVisible: field(element, "isFormTestHwVisible", true),
                isFormSettingsVisible: field(element, "isFormSettingsVisible", true),
                isFormSyncSelected: field(element, "isFormSyncSelected", isFormSyncSelected === true),
                isFormTestHwSelected: field(element, "isFormTestHwSelected", isFormTestHwSelected === true),
                isFormSettingsSelected: field(element, "isFormSettingsSelected", isFormSettingsSelected === true),
                isNewRace: field(element, "isNewRace", false)
            }
            entry.initials = field(element, "initials", "") !== "" ? element.initials : createInitials(entry.text)
            entry.isEmpty = entry.param === "empty"
            entry.image = entry.image === "" ? "" : Qt.resolvedUrl(entry.image)
            entry.isEnabled = isEntryEnabled(entry)
            list.push(entry)
            initials.push(entry.initials)
        }
        listInitials = initials
        entries = list
        if (currentEntry >= list.length)
            currentEntry = 0
    }

    // The entries of a row of a swipe page (rows 0 and 1).
    function rowEntries(page, row) {
        var perRow = iconForPage / 2
        var start = page * iconForPage + row * perRow
        return entries.slice(start, start + perRow)
    }
    function firstRowCompleted(list, index) {
        return rowEntries(index, 0)
    }
    function secondRowCompleted(list, index) {
        return rowEntries(index, 1)
    }

    function reloadMenu() {
        if (menuModel !== null && typeof menuModel.reload === "function")
            menuModel.reload()
        readEntries()
    }
    function reloadModel(name) {
        if (menuModel !== null && menuModel.objectName === name)
            reloadMenu()
    }

    // Hands the chosen entry on through the worker, which answers on the
    // next turn of the event loop.
    function chooseEntry(index) {
        var entry = entries[index]
        if (entry === undefined || !entry.isEnabled)
            return
        currentEntry = index
        myWorker.sendMessage({
            name: entry.name, pageTitle: entry.title, pageMenuTitle: entry.menuTitle, page: entry.page,
            form: entry.form, source: entry.listModel, back: entry.back, param: entry.param,
            isSyncVisible: entry.isFormSyncVisible, isTestHwVisible: entry.isFormTestHwVisible,
            isSettingsVisible: entry.isFormSettingsVisible, isSyncSelected: entry.isFormSyncSelected,
            isTestHwSelected: entry.isFormTestHwSelected, isSettingsSelected: entry.isFormSettingsSelected
        })
    }

    function childMenuTitle(title) {
        return formMenuTitle === "" ? title : formMenuTitle + " / " + title
    }

    function pageProperties(name, title, menuTitle, sync, test, settings, syncSel, testSel, settingsSel, param) {
        return {
            objectName: name, formTitle: title, formMenuTitle: childMenuTitle(menuTitle),
            isFormSyncVisible: sync, isFormTestHwVisible: test, isFormSettingsVisible: settings,
            isFormSyncSelected: syncSel, isFormTestHwSelected: testSel, isFormSettingsSelected: settingsSel,
            formParam: param
        }
    }

    function pushPage(url, properties) {
        var view = stackView()
        if (!view)
            return null
        return view.push(url, properties)
    }

    function pushMenu(modelUrl, properties) {
        properties.pageSource = String(modelUrl)
        return pushPage(Qt.resolvedUrl("MenuPage.qml"), properties)
    }

    function openEntry(entry) {
        lastChosenEntry = entry
        if (hasAction(entry.name)) {
            menuModel.actions[entry.name](menuPage, entry)
            return
        }
        var properties = pageProperties(entry.name, entry.pageTitle, entry.pageMenuTitle, entry.isSyncVisible,
                                        entry.isTestHwVisible, entry.isSettingsVisible, entry.isSyncSelected,
                                        entry.isTestHwSelected, entry.isSettingsSelected, entry.param)
        if (entry.form !== undefined && entry.form !== "") {
            if (mainWindow() !== null)
                mainWindow().showProgramForm(entry.form, menuPage)
            return
        }
        if (entry.page === "MenuPage.qml") {
            pushMenu(Qt.resolvedUrl(entry.sourceF), properties)
            return
        }
        if (entry.page === "Settings") {
            pushPage(programSettingsPage(), properties)
            return
        }
        pushPage(Qt.resolvedUrl(entryPage(entry)), properties)
    }

    // Opens the import/export form for a spreadsheet export, offering
    // defaultPath; exported(path) runs once the form has closed on a chosen
    // path. The information bar says so while the form does not exist.
    function openExcelExportForm(defaultPath, exported) {
        var view = stackView()
        var url = Qt.resolvedUrl("ImportExport.qml")
        if (!view || !documentExists(url)) {
            if (utils !== null)
                utils.showInfoMessage(qsTr("Spreadsheet import and export are not available yet"), 3000, "#d12f2f")
            return null
        }
        var exportForm = view.push(url, { objectName: "ExportExcel", formParam: "ExportExcel",
                                          formTitle: qsTr("Export Excel"), formMenuTitle: qsTr("Export Excel"),
                                          defaultPath: defaultPath })
        if (exportForm)
            exportForm.quitFormImportExport.connect(function(path) { Qt.callLater(exported, path) })
        return exportForm
    }
    // The information bar's word on an export.
    function showExportResult(done) {
        if (utils !== null)
            utils.showInfoMessage(done ? qsTr("Export excel file done") : qsTr("Error to export excel file"),
                                  3000, done ? "#007743" : "#d12f2f")
    }

    function goToPrevious() {
        var view = stackView()
        if (!view || view.depth <= 1)
            return
        popping()
        view.pop()
    }

    function delay(delayTime, cb) {
        timer.interval = delayTime
        timer.callback = cb
        timer.restart()
    }

    // A program screen that leaves hands the timing menu back.
    function prgFormMenuPopping() {
        prgFormMenu = null
        if (application)
            application.isInTimingMenu = false
    }

    function pushCornerMenu(modelUrl, name, title, syncSel, testSel, settingsSel) {
        pushMenu(modelUrl, pageProperties(name, title, title, true, true, true, syncSel, testSel, settingsSel, null))
    }

    function moveHighlight(step) {
        if (entries.length === 0)
            return
        var next = currentEntry
        for (var i = 0; i < entries.length; ++i) {
            next = (next + step + entries.length) % entries.length
            if (!entries[next].isEmpty)
                break
        }
        currentEntry = next
        view.setCurrentIndex(Math.floor(currentEntry / iconForPage))
    }

    // The soft key Fn runs the action of the entry initialled "Fn".
    function runSoftKeyAction(key) {
        var initials = "F" + (key - Qt.Key_F1 + 1)
        for (var i = 0; i < entries.length; ++i) {
            if (entries[i].initials === initials && hasAction(entries[i].name)) {
                chooseEntry(i)
                return true
            }
        }
        return false
    }

    onButtonClicked: {}
    onBackButtonClicked: goToPrevious()
    onMenuModelChanged: readEntries()

    onFunctionButtonPressed: {
        if (event.key >= Qt.Key_F1 && event.key <= Qt.Key_F5)
            runSoftKeyAction(event.key)
    }

    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Left:
            moveHighlight(-1)
            return true
        case Qt.Key_Right:
            moveHighlight(1)
            return true
        case Qt.Key_Up:
            moveHighlight(-iconForPage / 2)
            return true
        case Qt.Key_Down:
            moveHighlight(iconForPage / 2)
            return true
        case Qt.Key_Return:
        case Qt.Key_Enter:
            chooseEntry(currentEntry)
            return true
        }
        // Entries initialled F6 and beyond answer the keys of those codes
        // (A to F of the keypad).
        if (event.key >= Qt.Key_F6 && event.key <= Qt.Key_F11)
            return runSoftKeyAction(event.key)
        return pageWideKey(event)
    }

    // The keys every page built on the menu answers alike, whatever it
    // shows: back, the main window's keys and the displayboard's menu.
    function pageWideKey(event) {
        switch (event.key) {
        case Qt.Key_Escape:
            goToPrevious()
            return true
        case Qiv3Enum.QKEY_MENU:
            if (mainWindow() !== null)
                mainWindow().menuPressed()
            return true
        case Qiv3Enum.QKEY_MIC:
            if (mainWindow() !== null)
                mainWindow().micPressed()
            return true
        case Qiv3Enum.QKEY_BDISP:
            if (isRaceOpen())
                pushMenu("qrc:/menudata/MenuDisplayboardSettingsModel.qml",
                         pageProperties("FastDisplayboardConfigurationMenu", qsTr("Displayboard"),
                                        qsTr("Displayboard"), true, true, true, false, false, true, null))
            return true
        }
        return false
    }

    Connections {
        target: menuPage.topRect
        function onBackClicked() { menuPage.backButtonClicked() }
        function onSyncClicked() {
            menuPage.pushCornerMenu("qrc:/menudata/MenuSynchroModel.qml", "SynchroMenu", qsTr("Synchronization"),
                                    true, false, false)
        }
        function onTestHwClicked() {
            menuPage.pushCornerMenu("qrc:/menudata/MenuTestHardwareModel.qml", "TestHardwareMenu",
                                    qsTr("Test Hardware"), false, true, false)
        }
        function onSettingsClicked() {
            menuPage.pushCornerMenu(menuPage.isRaceOpen() ? "qrc:/menudata/MenuRaceSettingsModel.qml"
                                                          : "qrc:/menudata/MenuSettingsModel.qml",
                                    "SettingsMenu", qsTr("Settings"), false, false, true)
        }
    }

    Connections {
        target: menuPage.pageLoader
        function onLoaded() {
            menuPage.menuModel = menuPage.pageLoader.item
            menuPage.initializing = false
        }
    }

    Connections {
        target: application
        ignoreUnknownSignals: true
        function onCurrentLanguageChanged() { menuPage.reloadMenu() }
    }

    WorkerScript {
        id: myWorker
        source: "../js/ExecuteCommand.js"
        onMessage: {
            var entry = messageObject
            menuPage.buttonClicked(entry.name, entry.pageTitle, entry.pageMenuTitle, entry.page, entry.form,
                                   entry.sourceF, entry.back, entry.param, entry.isSyncVisible,
                                   entry.isTestHwVisible, entry.isSettingsVisible, entry.isSyncSelected,
                                   entry.isTestHwSelected, entry.isSettingsSelected)
            menuPage.openEntry(entry)
        }
    }

    Timer {
        id: timer
        property var callback: null
        interval: 500
        repeat: false
        onTriggered: {
            if (typeof callback === "function")
                callback()
        }
    }
    Timer {
        id: timerTimeout
        interval: 500
        repeat: false
    }

    Component.onCompleted: {
        if (pageSource === "")
            initializing = false
        forceActiveFocus()
    }
}
