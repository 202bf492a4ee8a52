import QtQuick 2.15
import QtTest 1.15

// Every document compiled into the program loads and builds without a
// warning, alone and, for the pages, on the main window's page stack.
TestCase {
    id: testCase
    name: "Documents"
    when: windowShown

    function initTestCase() {
        testApplication.start()
        qmlWarnings.watch()
    }

    function cleanup() {
        compare(qmlWarnings.take(), [])
    }

    function test_all_documents_are_found() {
        var documents = resourceDocuments.qmlDocuments()
        for (var expected of ["qrc:/main.qml", "qrc:/menu/MenuPage.qml", "qrc:/menu/SettingsPage.qml",
                              "qrc:/menu/Synchro.qml", "qrc:/menudata/MainMenuModel.qml",
                              "qrc:/customcontrols/StartSynchro.qml", "qrc:/forms/MessageBox.qml"])
            verify(documents.indexOf(expected) >= 0, expected)
    }

    function test_load_data() {
        return resourceDocuments.qmlDocuments().map(function(url) { return { tag: url, url: url } })
    }

    function test_load(data) {
        var component = Qt.createComponent(data.url)
        compare(component.status, Component.Ready, component.errorString())
        var object = component.createObject(testCase)
        verify(object !== null, data.url)
        wait(0)
        object.destroy()
        wait(0)
    }

    function test_pages_on_the_main_window_data() {
        return resourceDocuments.qmlDocuments().filter(function(url) {
            return url.indexOf("qrc:/menu/") === 0 && url.indexOf(".ui.qml") < 0
                    && url.indexOf("Panel.qml") < 0
        }).map(function(url) { return { tag: url, url: url } })
    }

    function test_pages_on_the_main_window(data) {
        var component = Qt.createComponent("qrc:/main.qml")
        var root = component.createObject(testCase)
        var stack = root.mainForm.stack
        var page = stack.push(data.url, { formTitle: "Page" })
        verify(page !== null, data.url)
        wait(0)
        compare(stack.depth, 2)
        stack.pop()
        wait(0)
        root.mainForm.close()
        root.destroy()
        wait(0)
    }
}
