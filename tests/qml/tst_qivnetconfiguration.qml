import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/menu"

// The link's page on a race opened in its own race file: its switches
// write the race's link and the race's choices, the line beside the table
// tells the role, and the linked devices table stays empty without a peer.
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
        id: pageComponent
        Qiv2NetConfiguration {}
    }

    TestCase {
        id: testCase
        name: "Qiv2NetConfiguration"
        when: windowShown

        property var page: null

        function initTestCase() {
            testApplication.start()
            application.currentLanguage = "en_EN"
            qmlWarnings.watch()
        }

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            page = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function openPage() {
            testRace.openInFile("SI_AS")
            tryCompare(stack, "busy", false)
            page = stack.push(pageComponent, {}, StackView.Immediate)
            verify(page !== null)
        }
        function turn(key) {
            var control = findChild(page, "switch_" + key)
            verify(control !== null, key)
            mouseClick(control)
            return control
        }

        function test_switchesWriteTheLinkAndTheRace() {
            openPage()
            compare(net.isActive, false)
            compare(findChild(page, "synchedText").text, "Synched: No")
            turn("isMaster")
            compare(net.isMaster, true)
            compare(findChild(page, "synchedText").text, "Synched: Master")
            turn("isActive")
            compare(net.isActive, true)
            compare(net.isConnected, true)
            turn("isSendEvents")
            compare(net.isSendEvents, false)
            turn("isSendConfigurationFromNet")
            compare(currentRace.isSendConfigurationFromNet, false)
            compare(findChild(page, "grandmasterText").text, "SN Master: ")
            net.grandmasterSN = "QP-0042"
            compare(findChild(page, "grandmasterText").text, "SN Master: QP-0042")

            // Active, but nobody connected: the table stays empty.
            wait(600)
            compare(findChild(page, "linkedDevices").count, 0)
            var saved = false
            verify(page.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDirectory + "/qivnet-page.png")
            }))
            tryVerify(function() { return saved })
            turn("isActive")
            compare(net.isActive, false)
        }

        // With keys only: the arrows walk the grid of switches, Return
        // turns the one with the focus.
        function test_theKeysWalkTheSwitchesAndReturnTurnsOne() {
            openPage()
            page.forceActiveFocus()
            keyClick(Qt.Key_Down)
            verify(findChild(page, "switch_isActive").activeFocus)
            keyClick(Qt.Key_Right)
            verify(findChild(page, "switch_isMaster").activeFocus)
            keyClick(Qt.Key_Return)
            compare(net.isMaster, true)
            keyClick(Qt.Key_Down)
            verify(findChild(page, "switch_isSendAthletes").activeFocus)
            keyClick(Qt.Key_Return)
            compare(net.isSendAthletes, false)
            compare(net.isActive, false, "only the focused switch turns")
            // Right at a row's end goes on to the next row.
            keyClick(Qt.Key_Right)
            verify(findChild(page, "switch_isSendStartingLists").activeFocus)
        }
    }
}
