import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/menu"
import "qrc:/forms"

// The serial lines' and the modem's pages on a race opened in its own race
// file: each item shows the line's value, a change reaches the line at
// once, leaving the page keeps the race's settings and the race opened
// again shows them; the protocol page sets the output protocol, the
// offline page starts the download, the upload page shows the uploads'
// messages and the modem page edits its numbers while the modem knows it
// is open.
Item {
    id: stage
    width: 800
    height: 455

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component { id: devicesComponent; CommunicationDevicesSetup {} }
    Component { id: onlineComponent; OnLineDataOutputSetup {} }
    Component { id: offlineComponent; OffLineDataTransmission {} }
    Component { id: protocolComponent; ProtocolType {} }
    Component { id: uploadComponent; UploadData {} }
    Component { id: modemComponent; ModemConfiguration {} }
    Component { id: serialoutComponent; Serialout {} }

    AnsweredBoxes {
        id: boxes
        testCase: testCase
    }

    TestCase {
        id: testCase
        name: "SerialPages"
        when: windowShown

        property var page: null

        function initTestCase() {
            testApplication.start()
            qmlWarnings.watch()
        }

        function init() {
            boxes.answerWith([])
            testRace.openInFile("SI_AS")
            testRace.useOutputs()
        }

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function openPage(component) {
            tryCompare(stack, "busy", false)
            page = stack.push(component, {}, StackView.Immediate)
            verify(page !== null)
            return page
        }
        // Back to the menu, as the back key takes the operator; the page
        // stores the race's settings.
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
        function choose(id, text) {
            var combo = showSettingOf(id)
            for (var i = 0; i < combo.count; ++i)
                if (combo.textAt(i) === text) {
                    combo.currentIndex = i
                    return
                }
            fail("no choice " + text + " in " + id)
        }
        function toggle(id) {
            var item = showSettingOf(id)
            item.forceActiveFocus()
            keyClick(Qt.Key_Space)
        }
        function typeNumber(id, text) {
            var field = showSettingOf(id)
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (var i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
            keyClick(Qt.Key_Return)
        }
        // Kept for a person to look at where the pages are rendered (under
        // an X server); the offscreen platform draws nothing to keep.
        function screenshot(name) {
            var image = grabImage(stage)
            if (image.width > 0)
                try { image.save(screenshotDirectory + "/" + name + ".png") } catch (nothing) {}
        }

        function test_theDevicesPageShowsChangesAndKeepsTheLines() {
            serial.setSerialSpeed(SerialEnum.SER_PCA, SerialEnum.SER_SPEED_38400)
            serial.setPcOnlineOn(SerialEnum.SER_PCB, true)
            displayboard.tickDelay = 120
            openPage(devicesComponent)
            compare(page.objectName, "formCommunicationDevicesSetup")
            compare(control("serialSpeedA").currentText, "38400")
            compare(showSettingOf("pcOnlineOnB").checked, true)
            compare(showSettingOf("tickDelayUSB").text, "120")
            compare(page.listSettings[0].group, "Computer A")
            page.view.setCurrentIndex(0)
            screenshot("serial_devices_setup")

            choose("serialSpeedB", "115200")
            compare(serial.getSerialSpeed(SerialEnum.SER_PCB), SerialEnum.SER_SPEED_115200)
            choose("serialTickTypeA", "1/10 s")
            compare(serial.getSerialTickType(SerialEnum.SER_PCA), SerialEnum.SER_TICK_DEC)
            toggle("pcOfflineOnTCP")
            compare(serial.getPcOfflineOn(SerialEnum.SERVER_TCP), true)
            toggle("serialDataTypeBT")
            compare(serial.getSerialDataType(SerialEnum.BLUETOOTH), SerialEnum.MODEM_OUT)
            typeNumber("tickDelayA", "300")
            compare(displayboard.tickDelay, 300)
            // Every line shows the one delay.
            compare(showSettingOf("tickDelayTCP").text, "300")

            leavePage()
            testRace.reopenInFile()
            compare(serial.getSerialSpeed(SerialEnum.SER_PCB), SerialEnum.SER_SPEED_115200)
            openPage(devicesComponent)
            compare(control("serialSpeedB").currentText, "115200")
            compare(control("serialTickTypeA").currentText, "1/10 s")
            compare(showSettingOf("pcOfflineOnTCP").checked, true)
            compare(showSettingOf("serialDataTypeBT").checked, true)
            compare(showSettingOf("tickDelayA").text, "300")
        }

        function test_theOnlinePageSwitchesTheOutputAndKeepsIt() {
            serial.isLapTimeOnline = true
            openPage(onlineComponent)
            compare(page.listSettings.map(function(s) { return s.title }),
                    ["Times of day", "Total times", "Run times", "Lap times", "Skipped", "Speed"])
            compare(page.listSettings[0].group, currentRace.raceName())
            compare(control("isLapTimeOnline").checked, true)
            screenshot("serial_online_output")
            toggle("isSpeedOnline")
            compare(serial.isSpeedOnline, true)
            toggle("isTimeOnline")
            compare(serial.isTimeOnline, false)
            leavePage()
            testRace.reopenInFile()
            openPage(onlineComponent)
            compare(control("isSpeedOnline").checked, true)
            compare(control("isTimeOnline").checked, false)
        }

        function test_theOfflinePageTakesRunAndGroupOrNoneAndStartsTheDownload() {
            openPage(offlineComponent)
            compare(page.textF1, "Send data")
            compare(control("runOffline").text, "")
            typeNumber("runOffline", "2")
            compare(serial.runOffline, 2)
            typeNumber("groupOffline", "3")
            compare(serial.groupOffline, 3)
            typeNumber("groupOffline", "")
            verify(serial.groupOffline === undefined || serial.groupOffline === null, String(serial.groupOffline))
            toggle("isSpeedOffline")
            compare(serial.isSpeedOffline, true)
            screenshot("serial_offline_download")
            leavePage()
            testRace.reopenInFile()
            compare(serial.runOffline, 2)
            openPage(offlineComponent)
            compare(control("runOffline").text, "2")
            compare(control("groupOffline").text, "")
            compare(control("isSpeedOffline").checked, true)

            // The wait box follows the download's signals.
            serial.downloadInProgress = true
            compare(page.waitBox.visible, true)
            serial.showTitleFormMessage("Run times")
            serial.showSubTitleFormMessage("N.RECORD =    3")
            compare(page.waitBox.title, "Run times")
            compare(page.waitBox.subTitle, "N.RECORD =    3")
            serial.downloadInProgress = false
            serial.closeWaitPlease()
            compare(page.waitBox.visible, false)
            // F1 sends the race on the lines with offline output.
            serial.setPcOfflineOn(SerialEnum.SER_PCA, true)
            page.forceActiveFocus()
            keyClick(Qt.Key_F1)
            tryCompare(serial, "downloadInProgress", false)
            tryCompare(page.waitBox, "visible", false)
        }

        // However the download's end and the box's opening cross, the box
        // closes and gives the keys back to where they were: Escape then
        // leaves the page.
        function test_theDownloadsBoxGivesTheKeysBackWhenItCloses_data() {
            return [
                { tag: "closed_then_switched_off", steps: ["start", "close", "off"] },
                { tag: "switched_off_then_closed", steps: ["start", "off", "close"] },
                { tag: "ended_before_the_box_opened", steps: ["close", "off", "start", "close", "off"] },
                { tag: "quit_with_escape", steps: ["start", "escape", "close"] },
                { tag: "sent_with_f1", steps: ["f1"] }
            ]
        }
        function test_theDownloadsBoxGivesTheKeysBackWhenItCloses(data) {
            serial.setPcOfflineOn(SerialEnum.SER_PCA, true)
            openPage(offlineComponent)
            var field = control("runOffline")
            field.forceActiveFocus()
            for (var i = 0; i < data.steps.length; ++i) {
                switch (data.steps[i]) {
                case "start":
                    serial.downloadInProgress = true
                    compare(page.waitBox.visible, true)
                    verify(page.waitBox.activeFocus)
                    break
                case "close":
                    serial.closeWaitPlease()
                    break
                case "off":
                    serial.downloadInProgress = false
                    break
                case "escape":
                    keyClick(Qt.Key_Escape)
                    compare(serial.downloadInProgress, false)
                    break
                case "f1":
                    keyClick(Qt.Key_F1)
                    tryCompare(serial, "downloadInProgress", false)
                    break
                }
            }
            tryCompare(page.waitBox, "visible", false)
            verify(field.activeFocus, "the keys are back on the field")
            keyClick(Qt.Key_Escape)
            compare(stack.depth, 1)
            page = null
        }

        function test_theProtocolPageSetsTheOutputProtocol() {
            serial.outputProtocol = SerialEnum.CORVANTIS_QIV2_PROTOCOL
            openPage(protocolComponent)
            compare(page.formTitle, "Protocol Type")
            compare(page.protocols.map(function(p) { return p.text }),
                    ["Corvantis Standard Protocol", "Corvantis Extended Protocol", "Radio modem protocol",
                     "ALGE GAZ protocol", "ALGE 8001 protocol", "ALGE Timy protocol"])
            var radio = findChild(page, "protocol" + SerialEnum.CORVANTIS_QIV2_PROTOCOL)
            compare(radio.checked, true)
            screenshot("serial_protocol_type")
            mouseClick(findChild(page, "protocol" + SerialEnum.ALGE_TIMY_PROTOCOL))
            compare(serial.outputProtocol, SerialEnum.CORVANTIS_QIV2_PROTOCOL)
            mouseClick(page.confirmButton)
            compare(serial.outputProtocol, SerialEnum.ALGE_TIMY_PROTOCOL)
            compare(stack.depth, 1)
            serial.outputProtocol = SerialEnum.CORVANTIS_QIV2_PROTOCOL
        }

        function test_theUploadPageShowsEachMessageInPlaceOfTheLast() {
            openPage(uploadComponent)
            compare(page.messageLabel.text, "Ready to receive...")
            application.showFormMessage("Athletes: 12")
            compare(page.messageLabel.text, "Athletes: 12")
            application.showFormMessage("Starting list: 3")
            compare(page.messageLabel.text, "Starting list: 3")
            screenshot("serial_upload_data")
        }

        function test_theModemPageEditsNumbersWhileTheModemKnowsItIsOpen() {
            modem.resetListPhoneNumber()
            modem.setPhoneNumber(0, "+391234")
            compare(modem.inMenuSetting, false)
            openPage(modemComponent)
            compare(modem.inMenuSetting, true)
            compare(page.numbers, ["+391234"])
            compare(page.statusField.text, "Disconnected")

            boxes.answerWith([{ text: "5550001", key: Qt.Key_F4 }])
            page.forceActiveFocus()
            keyClick(Qt.Key_F2)
            tryCompare(page, "numbers", ["+391234", "5550001"])
            compare(boxes.questions, ["Insert the phone number"])
            // A cancelled number adds nothing.
            boxes.answerWith([{ text: "777", key: Qt.Key_F5 }])
            keyClick(Qt.Key_F2)
            tryCompare(boxes, "answers", [])
            compare(page.numbers.length, 2)

            page.numberList.currentIndex = 0
            page.numberList.forceActiveFocus()
            keyClick(Qt.Key_Delete)
            compare(page.numbers, ["5550001"])

            page.modeChoice.currentIndex = 2
            page.modeChoice.activated(2)
            compare(modem.modemType, ModemEnum.MODEM_TYPE_CALLING)
            page.lineChoice.currentIndex = 1
            page.lineChoice.activated(1)
            compare(modem.modemSerialType, ModemEnum.SER_PCA)
            page.views.currentIndex = 1
            page.printNetTime.checked = true
            compare(modem.printNetTimeModem, true)
            modem.atCommandEvent("AT+CSQ")
            compare(page.commandsText.text, "AT+CSQ")
            page.views.currentIndex = 0
            screenshot("modem_configuration")

            leavePage()
            compare(modem.inMenuSetting, false)
            testRace.reopenInFile()
            openPage(modemComponent)
            compare(page.numbers, ["5550001"])
            compare(page.modeChoice.currentText, "Call")
            compare(page.lineChoice.currentText, "Computer A")
            compare(page.printNetTime.checked, true)
        }

        function test_theSerialOutputWindowShowsTheLinesText() {
            var window = createTemporaryObject(serialoutComponent, stage)
            compare(window.title, "Serialout")
            compare(window.width, 350)
            compare(window.height, 400)
            serial.newText("ABC ")
            serial.newText("DEF")
            compare(window.outputText.text, "ABC DEF")
            compare(window.outputText.font.family, "Times New Roman")
            window.close()
        }
    }
}
