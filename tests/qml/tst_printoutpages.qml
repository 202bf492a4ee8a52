import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/menu"
import "qrc:/menudata"
import "qrc:/forms"

// The printouts' menu and pages on a race opened in its own race file: the
// race statistics ask for run and group and print, a run that is not a
// number is told; the lists of the other printouts show the events of
// their kind and print them; the times-of-day list tells each wrong limit;
// the printer settings page shows the options, changes them at once and
// keeps them with the race.
Item {
    id: stage
    width: 800
    height: 455

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component { id: printerSettingsComponent; PrinterSettings {} }
    Component { id: otherPrintoutComponent; OtherPrintout {} }
    Component { id: limitsComponent; PrintoutLimits {} }
    Component { id: printoutsMenuComponent; MenuPrintoutsModel {} }
    Component { id: otherMenuComponent; MenuOtherPrintoutsModel {} }

    AnsweredBoxes {
        id: boxes
        testCase: testCase
    }

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }

    TestCase {
        id: testCase
        name: "PrintoutPages"
        when: windowShown

        property var page: null
        readonly property int stopFlag: EventsListsProxyModel.STOP_BIT_FLAG
        readonly property int startFlag: EventsListsProxyModel.START_BIT_FLAG

        function initTestCase() {
            testApplication.start()
            qmlWarnings.watch()
        }

        function init() {
            boxes.answerWith([])
            messages.target = infoBarMessage
            messages.clear()
            testRace.openInFile("SI_AS")
            testRace.useOutputs()
            testRace.takePrinterPieces()
        }

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function openPage(component, properties) {
            tryCompare(stack, "busy", false)
            page = stack.push(component, properties || {}, StackView.Immediate)
            verify(page !== null)
            return page
        }
        function leavePage() {
            page.popping()
            stack.pop(null, StackView.Immediate)
            page = null
        }
        function control(id) {
            var found = page.controlOf(id)
            verify(found !== null, id)
            return found
        }
        function showSettingOf(id) {
            for (var i = 0; i < page.listSettings.length; ++i)
                if (page.listSettings[i].id === id)
                    page.view.setCurrentIndex(Math.floor(i / page.settingsPerPage()))
            return control(id)
        }
        // Kept for a person to look at where the pages are rendered (under
        // an X server); the offscreen platform draws nothing to keep.
        function screenshot(name) {
            var image = grabImage(stage)
            if (image.width > 0)
                try { image.save(screenshotDirectory + "/" + name + ".png") } catch (nothing) {}
        }
        function printed(pieces, text) {
            return pieces.some(function(piece) { return piece.indexOf(text) >= 0 })
        }
        function lastMessage() {
            return messages.count > 0 ? messages.signalArguments[messages.count - 1][0] : ""
        }

        function test_theMenusOfferEveryPrintout() {
            var menu = createTemporaryObject(printoutsMenuComponent, stage)
            var names = []
            for (var i = 0; i < menu.count; ++i)
                names.push(menu.get(i).name)
            compare(names, ["OtherPrintoutForm", "PrinterSettingsForm", "RaceStatistics", "FISReport"])
            verify(typeof menu.actions.RaceStatistics === "function")
            verify(menu.actions.FISReport === undefined)
            var other = createTemporaryObject(otherMenuComponent, stage)
            compare(other.count, 4)
            compare(other.get(2).param, "DNS")
        }

        // The printout itself is the printer's (its own tests); here the
        // questions, and a cancelled group prints nothing.
        function test_theStatisticsAskRunAndGroup() {
            var menu = createTemporaryObject(printoutsMenuComponent, stage)
            boxes.answerWith([{ text: "1", key: Qt.Key_F4 }, { key: Qt.Key_F5 }])
            menu.actions.RaceStatistics(null, {})
            compare(boxes.questions, ["Insert the run", "Insert the group number (0 = All, 999 = By group)"])
            compare(testRace.takePrinterPieces(), [])
            compare(messages.count, 0)
        }

        function test_aRunThatIsNoNumberIsToldAndNothingPrinted() {
            var menu = createTemporaryObject(printoutsMenuComponent, stage)
            // The box takes digits only: run 0 is none.
            boxes.answerWith([{ text: "0", key: Qt.Key_F4 }])
            menu.actions.RaceStatistics(null, {})
            compare(lastMessage(), "Error in inserting run")
            compare(messages.signalArguments[messages.count - 1][2], "#d12f2f")
            compare(testRace.takePrinterPieces(), [])

            openPage(otherPrintoutComponent, { formParam: "DNF", formTitle: "Not arrived" })
            page.runField.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Return)
            compare(lastMessage(), "Error in inserting run")
            compare(page.run, 0)
        }

        function test_theNotStartedListShowsItsBibsAndPrintsThem() {
            testRace.storeEvent(5, 1, 0, 5000000, startFlag)
            testRace.storeEvent(6, 1, 0, 5000000, startFlag | EventsListsProxyModel.NP_FLAG)
            testRace.storeEvent(7, 2, 0, 5000000, startFlag | EventsListsProxyModel.NP_FLAG)
            testRace.storeEvent(8, 1, 1, 6000000, stopFlag | EventsListsProxyModel.NA_FLAG)
            openPage(otherPrintoutComponent, { formParam: "DNS", formTitle: "Not started" })
            compare(page.objectName, "formOtherPrintout")
            tryCompare(page.events, "count", 2)
            compare(page.events.getData(0, "BibNumber"), "6")
            screenshot("printout_not_started")
            page.runField.forceActiveFocus()
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_Return)
            tryCompare(page.events, "count", 1)
            compare(page.run, 2)
            page.forceActiveFocus()
            keyClick(Qt.Key_F1)
            var pieces = testRace.takePrinterPieces()
            verify(printed(pieces, "Not started"), pieces.join("|"))
            verify(printed(pieces, "7"), pieces.join("|"))
        }

        function test_theTimesOfDayListTellsEachWrongLimit() {
            testRace.storeEvent(5, 1, 0, 5000000, startFlag)
            testRace.storeEvent(5, 1, 1, 6000000, stopFlag)
            testRace.storeEvent(6, 1, 1, 7000000, stopFlag | EventsListsProxyModel.ANN_FLAG)
            openPage(limitsComponent, { formTitle: "Times of day" })
            compare(page.objectName, "formPrintoutLimits")
            tryCompare(page.events, "count", 2)
            screenshot("printout_times_of_day")
            mouseClick(findChild(page, "kind_STOP"))
            tryCompare(page.events, "count", 1)
            mouseClick(findChild(page, "kind_Annulled"))
            tryCompare(page.events, "count", 1)
            mouseClick(findChild(page, "kind_STOP"))
            tryCompare(page.events, "count", 3)

            var last = findChild(page, "field_last")
            last.text = "x"
            last.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(lastMessage(), "Error in inserting last events")
            last.text = "1"
            keyClick(Qt.Key_Return)
            tryCompare(page.events, "count", 1)
            var run = findChild(page, "field_run")
            run.text = "r"
            run.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(lastMessage(), "Error in inserting run")
            run.text = ""
            page.forceActiveFocus()
            keyClick(Qt.Key_F1)
            verify(testRace.takePrinterPieces().length > 0)
        }

        function test_thePrinterSettingsShowChangeAndKeepTheOptions() {
            printer.isReducedPrintout = true
            printer.sendPrintoutToSerial = SerialEnum.SERIAL_CHANNEL_PCB
            openPage(printerSettingsComponent)
            compare(page.objectName, "formPrinterSettings")
            compare(showSettingOf("isReducedPrintout").checked, true)
            compare(showSettingOf("sendPrintoutToSerial").currentText, "Computer B")
            page.view.setCurrentIndex(0)
            screenshot("printer_settings")

            var nation = showSettingOf("isNationPrintoutEnabled")
            nation.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(printer.isNationPrintoutEnabled, true)
            var serialChoice = showSettingOf("sendPrintoutToSerial")
            serialChoice.currentIndex = 6
            compare(printer.sendPrintoutToSerial, SerialEnum.SERIAL_CHANNEL_ALL)
            var gap = showSettingOf("isPrintGap")
            gap.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(printer.isPrintGap, false)

            leavePage()
            testRace.reopenInFile()
            compare(printer.isNationPrintoutEnabled, true)
            openPage(printerSettingsComponent)
            compare(showSettingOf("isNationPrintoutEnabled").checked, true)
            compare(showSettingOf("isPrintGap").checked, false)
            compare(showSettingOf("sendPrintoutToSerial").currentText, "All")
        }
    }
}
