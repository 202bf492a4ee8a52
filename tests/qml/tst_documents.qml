import QtQuick 2.15
import QtTest 1.15

// Every document of the boxes and the information bar loads from the
// resources without a warning.
TestCase {
    id: testCase
    name: "Documents"
    when: windowShown

    function initTestCase() {
        qmlWarnings.watch()
    }

    function cleanup() {
        compare(qmlWarnings.take(), [])
    }

    function test_load_data() {
        return [
            { tag: "MessageBox", url: "qrc:/forms/MessageBox.qml" },
            { tag: "InputBox", url: "qrc:/forms/InputBox.qml" },
            { tag: "InputComboBox", url: "qrc:/forms/InputComboBox.qml" },
            { tag: "RawEventsBox", url: "qrc:/forms/RawEventsBox.qml" },
            { tag: "InfoBar", url: "qrc:/customcontrols/InfoBar.qml" },
            { tag: "AppStackItem", url: "qrc:/customcontrols/AppStackItem.qml" },
            { tag: "BaseForm", url: "qrc:/customcontrols/BaseForm.qml" },
            { tag: "FlipText", url: "qrc:/customcontrols/FlipText.qml" },
            { tag: "TextFieldItem", url: "qrc:/customcontrols/TextFieldItem.qml" },
            { tag: "ComboBoxItem", url: "qrc:/customcontrols/ComboBoxItem.qml" },
            { tag: "ListViewItem", url: "qrc:/customcontrols/ListViewItem.qml" },
            { tag: "RowDel", url: "qrc:/customcontrols/RowDel.qml" },
            { tag: "RowDelItem", url: "qrc:/customcontrols/RowDelItem.qml" },
            { tag: "RowHeader", url: "qrc:/customcontrols/RowHeader.qml" },
            { tag: "RowHeaderItem", url: "qrc:/customcontrols/RowHeaderItem.qml" },
            { tag: "RowItemSeparator", url: "qrc:/customcontrols/RowItemSeparator.qml" },
            { tag: "TextFieldBackgroundStyle", url: "qrc:/styles/TextFieldBackgroundStyle.qml" },
            { tag: "main", url: "qrc:/main.qml" }
        ]
    }

    function test_load(data) {
        var component = Qt.createComponent(data.url)
        compare(component.status, Component.Ready, component.errorString())
        var object = component.createObject(testCase)
        verify(object !== null, data.url)
        object.destroy()
        wait(0)
    }
}
