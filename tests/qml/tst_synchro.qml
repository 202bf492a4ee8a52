import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The synchronisation page on the real main window: the typed time and date
// become the application's synchronisation record at the next START
// impulse.
TestCase {
    id: testCase
    name: "Synchronisation"
    when: windowShown

    property var root: null
    property var window: null
    property var stack: null
    property var page: null

    function initTestCase() {
        testApplication.start()
        application.currentLanguage = "en_EN"
        qmlWarnings.watch()
    }

    // Opens the page as the operator does: the synchronisation corner icon,
    // then Enter on its first entry.
    function init() {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        tryVerify(function() { return stack.currentItem && stack.currentItem.entries.length > 0 })
        mouseClick(findChild(stack.currentItem, "iconSync"))
        tryCompare(stack, "depth", 2)
        tryVerify(function() { return stack.currentItem.entries.length > 0 })
        stack.currentItem.forceActiveFocus()
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        page = stack.currentItem
        compare(page.objectName, "Synchronization")
    }

    function cleanup() {
        window.close()
        root.destroy()
        root = null
        page = null
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    function typeInto(field, digits) {
        field.forceActiveFocus()
        field.selectAll()
        for (var i = 0; i < digits.length; ++i)
            keyClick(digits.charAt(i))
    }
    function enterTimeAndDate(timeDigits, dateDigits) {
        typeInto(page.synchroEntry.txtTime, timeDigits)
        keyClick(Qt.Key_Return)
        verify(page.synchroEntry.txtDate.activeFocus, "Enter in the time moves on to the date")
        typeInto(page.synchroEntry.txtDate, dateDigits)
        keyClick(Qt.Key_Return)
    }
    function expectedTicks(timeText, dateText) {
        return dateTimeUtil.stringToDateWithPointQML(dateText) + dateTimeUtil.stringToTimeWithPointQML(timeText)
    }

    function test_opening_fills_the_current_time_and_marks_the_menu() {
        verify(application.isInSynchroMenu)
        verify(!application.isCheckSynchro)
        verify(dateTimeUtil.checkTime(page.synchroEntry.txtTime.text), page.synchroEntry.txtTime.text)
        verify(dateTimeUtil.checkDate(page.synchroEntry.txtDate.text), page.synchroEntry.txtDate.text)
        verify(!page.synchroEntry.lblStart.visible)
    }

    function test_impulse_sets_the_entered_time_data() {
        return [
            { tag: "start key", channel: Qiv3Enum.QSTART_KEY, origin: Qiv3Enum.SYNC_BUTTON_ORIGIN },
            { tag: "stop key", channel: Qiv3Enum.QSTOP_KEY, origin: Qiv3Enum.SYNC_BUTTON_ORIGIN },
            { tag: "start line", channel: Qiv3Enum.QSTART_LINE, origin: Qiv3Enum.SYNC_LINE_ORIGIN }
        ]
    }
    function test_impulse_sets_the_entered_time(data) {
        enterTimeAndDate("1030150000", "01062024")
        compare(page.synchroEntry.txtTime.text, "10:30:15.0000")
        compare(page.synchroEntry.txtDate.text, "01/06/2024")
        verify(application.isCheckSynchro)
        verify(page.synchroEntry.lblStart.visible)
        compare(page.synchroEntry.lblStart.text, "START to synchronize")

        var impulse = dateTimeUtil.getDateTime()
        application.synchroEvent(data.channel, impulse)

        var record = synchronizationRecord.last()
        var entered = expectedTicks("10:30:15.0000", "01/06/2024")
        compare(record.origin, data.origin)
        compare(record.timestamp, entered)
        compare(record.offset, entered - impulse)
        compare(application.synchronizationOrigin, data.origin)
        verify(page.synchroEntry.lblResult.visible)
        compare(page.synchroEntry.lblResult.text, "SYNCHRONIZATION DONE!")
        verify(!application.isCheckSynchro, "one impulse synchronises once")
    }

    function test_impulse_before_confirming_changes_nothing() {
        var before = synchronizationRecord.last()
        application.synchroEvent(Qiv3Enum.QSTART_KEY, dateTimeUtil.getDateTime())
        compare(synchronizationRecord.last(), before)
        verify(!page.synchroEntry.lblResult.visible)
    }

    function test_bad_time_is_refused_and_keeps_the_focus() {
        var bar = findChild(window.contentItem, "infoBar")
        typeInto(page.synchroEntry.txtTime, "2561000000")
        page.synchroEntry.txtDate.forceActiveFocus()
        page.synchroEntry.confirmTime()
        compare(bar.shownMessage, "Error in inserting time")
        compare(String(bar.color), "#d12f2f")
        verify(page.synchroEntry.txtTime.activeFocus)
        verify(!application.isCheckSynchro)
        var before = synchronizationRecord.last()
        application.synchroEvent(Qiv3Enum.QSTART_KEY, dateTimeUtil.getDateTime())
        compare(synchronizationRecord.last(), before)
    }

    function test_modify_time_takes_the_confirmation_back() {
        enterTimeAndDate("0800000000", "02062024")
        verify(application.isCheckSynchro)
        mouseClick(findChild(page, "btnConfirmTime"))
        verify(!application.isCheckSynchro)
        verify(page.synchroEntry.txtTime.enabled)
    }

    function test_leaving_clears_the_flags() {
        enterTimeAndDate("0800000000", "02062024")
        page.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        compare(stack.depth, 2)
        verify(!application.isInSynchroMenu)
        verify(!application.isCheckSynchro)
    }
}
