import QtQuick 2.15
import QtTest 1.15
import "qrc:/menu"

// The generic settings page: its grid pages, the controls chosen by the
// setting's type, the key walk between settings and the reports of changes.
Item {
    id: stage
    width: 800
    height: 480

    Component {
        id: pageComponent
        SettingsPage {
            id: page
            property var changes: []
            property var entered: []
            property bool extended: false

            function records() {
                var list = [
                    { id: "bibs", title: "Bibs", type: "number", value: 5, min: 1, max: 999, description: "How many" },
                    { id: "beep", title: "Beep", type: "bool", value: false, reloadOnChange: true },
                    { id: "mode", title: "Mode", type: "list", value: 2, listModel: modes },
                    { id: "start", title: "Start", type: "time", value: 0 },
                    { id: "day", title: "Day", type: "date", value: 0 },
                    { id: "name", title: "Name", type: "text", value: "Heat" },
                    { id: "info", title: "Info", type: "label", value: "read only" },
                    { id: "n8", title: "Eight", type: "number", value: 8, min: 0, max: 99 },
                    { id: "n9", title: "Nine", type: "number", value: 9, min: 0, max: 99 },
                    { id: "n10", title: "Ten", type: "number", value: 10, min: 0, max: 99 }
                ]
                if (extended)
                    for (var i = 11; i <= 19; ++i)
                        list.push({ id: "n" + i, title: "N" + i, type: "number", value: i, min: 0, max: 99 })
                return list
            }

            ListModel {
                id: modes
                ListElement { text: "One"; value: 1 }
                ListElement { text: "Two"; value: 2 }
                ListElement { text: "Three"; value: 3 }
            }

            onSettingChanged: changes.push({ id: id, value: value, text: text })
            onEnterComponent: entered.push(id)
            onReloadSettings: {
                extended = true
                listSettings = records()
                fillGrid()
            }
            Component.onCompleted: {
                listSettings = records()
                fillGrid()
            }
        }
    }

    TestCase {
        id: testCase
        name: "SettingsPage"
        when: windowShown

        property var page: null

        function initTestCase() {
            qmlWarnings.watch()
        }
        function init() {
            page = createTemporaryObject(pageComponent, stage)
            verify(page !== null)
            compare(page.initializing, false)
        }
        function cleanup() {
            wait(0)
            compare(qmlWarnings.take(), [])
        }
        function control(id) {
            return findChild(page, id)
        }
        function focusAndType(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (var i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }

        function test_ten_settings_fill_two_pages_of_three_by_three() {
            compare(page.maxColumns, 3)
            compare(page.maxRows, 3)
            compare(page.pageCount, 2)
            compare(page.view.count, 2)
            compare(page.settingsModel.count, 10)
            compare(page.settingsModel.get(9).id, "n10")
            // The second page holds the tenth setting alone.
            var tenth = control("n10")
            verify(tenth !== null)
            // Control, its loader, its cell, its grid page.
            var onSecond = page.controls.filter(function(c) { return c.parent.parent.parent.pageIndex === 1 })
            compare(onSecond.length, 1)
            compare(onSecond[0], tenth)
            verify(page.btnNext.visible && page.btnNext.enabled)
            verify(!page.btnBack.enabled)
            mouseClick(page.btnNext)
            compare(page.view.currentIndex, 1)
            verify(page.btnBack.enabled)
        }

        function test_controls_follow_the_types() {
            compare(control("bibs").text, "5")
            compare(control("mode").currentText, "Two")
            compare(control("beep").checked, false)
            compare(control("start").inputMask, dateTimeUtil.getTimeMask())
            compare(control("day").inputMask, dateTimeUtil.getDateMask())
        }

        function test_number_out_of_bounds_keeps_the_previous_value_data() {
            return [{ tag: "below min", typed: "0" }, { tag: "above max", typed: "1000" },
                    { tag: "not a number", typed: "" }]
        }
        function test_number_out_of_bounds_keeps_the_previous_value(data) {
            var field = control("bibs")
            field.forceActiveFocus()
            field.text = data.typed
            keyClick(Qt.Key_Return)
            compare(field.text, "5")
            compare(page.changes, [])
        }

        function test_typed_number_is_reported_once_focus_moves_on() {
            var field = control("bibs")
            focusAndType(field, "42")
            keyClick(Qt.Key_Down)
            verify(control("beep").activeFocus, "Down moves to the next setting")
            compare(page.changes.length, 1)
            compare(page.changes[0].id, "bibs")
            compare(page.changes[0].value, 42)
            keyClick(Qt.Key_Up)
            verify(field.activeFocus, "Up moves back")
            compare(page.txtDescription.text, "How many")
        }

        function test_down_walks_onto_the_second_page() {
            control("n9").forceActiveFocus()
            compare(page.view.currentIndex, 0)
            keyClick(Qt.Key_Down)
            verify(control("n10").activeFocus)
            compare(page.view.currentIndex, 1)
        }

        function test_list_reports_value_and_text() {
            var combo = control("mode")
            combo.currentIndex = 2
            compare(page.changes.length, 1)
            compare(page.changes[0].value, 3)
            compare(page.changes[0].text, "Three")
        }

        // The device has no Space key: Return opens the list, the arrows
        // walk it and Return takes the choice.
        function test_list_opens_on_return_and_takes_a_choice_by_keys() {
            var combo = control("mode")
            combo.forceActiveFocus()
            compare(combo.background.border.color, combo.selectedColor, "the focus shows")
            keyClick(Qt.Key_Return)
            tryCompare(combo.popup, "visible", true)
            compare(page.changes, [])
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(combo.popup, "visible", false)
            compare(page.changes.length, 1)
            compare(page.changes[0].value, 3)
            verify(combo.activeFocus, "the list keeps the focus once closed")
        }

        function test_invalid_time_restores_and_valid_time_gives_ticks() {
            var field = control("start")
            var before = field.text
            field.forceActiveFocus()
            field.text = "25:61:00.0000"
            keyClick(Qt.Key_Return)
            compare(field.text, before)
            compare(page.changes, [])
            field.text = "10:30:00.0000"
            keyClick(Qt.Key_Return)
            compare(page.changes.length, 1)
            compare(page.changes[0].value, dateTimeUtil.stringToTimeWithPointQML("10:30:00.0000"))
        }

        function test_label_is_read_only_and_reports_enter() {
            var label = control("info")
            compare(label.text, "read only")
            mouseClick(label)
            compare(page.entered, ["info"])
        }

        function test_reload_on_change_rebuilds_from_the_new_records() {
            var beep = control("beep")
            beep.forceActiveFocus()
            keyClick(Qt.Key_Right)
            compare(page.changes.length, 1)
            compare(page.changes[0].value, true)
            tryCompare(page, "pageCount", 3)
            compare(page.settingsModel.count, 19)
            verify(control("n19") !== null)
            verify(control("beep").activeFocus, "the keys stay on the changed setting")
        }
    }
}
