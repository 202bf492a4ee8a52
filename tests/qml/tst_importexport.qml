import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/menu"

// The import/export form offers the path its page gave, hands the path the
// operator confirms to the page and closes; Escape leaves without a path;
// a kind it does not serve offers nothing to confirm.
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
        id: formComponent
        ImportExport {}
    }

    SignalSpy {
        id: messages
        signalName: "showInfoMessage"
    }

    SignalSpy {
        id: chosen
        signalName: "quitFormImportExport"
    }

    TestCase {
        id: testCase
        name: "ImportExport"
        when: windowShown

        property var form: null

        function initTestCase() {
            testApplication.start()
            qmlWarnings.watch()
            messages.target = infoBarMessage
        }
        function open(param) {
            tryCompare(stack, "busy", false)
            form = stack.push(formComponent, { formParam: param, formTitle: "Export Excel",
                                               defaultPath: "/tmp/Ranking_1.xlsx" }, StackView.Immediate)
            verify(form !== null)
            chosen.target = form
            chosen.clear()
            form.forceActiveFocus()
        }
        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            form = null
            wait(0)
            compare(qmlWarnings.take(), [])
        }
        function field() {
            return findChild(form, "importExportPath")
        }

        function test_confirmingHandsTheOfferedPathToThePage_data() {
            return [{ tag: "Return", key: Qt.Key_Return }, { tag: "F1", key: Qt.Key_F1 }]
        }
        function test_confirmingHandsTheOfferedPathToThePage(data) {
            open("ExportExcel")
            compare(form.textF1, "OK")
            compare(field().text, "/tmp/Ranking_1.xlsx")
            keyClick(data.key)
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], "/tmp/Ranking_1.xlsx")
            compare(form.resultPath, "/tmp/Ranking_1.xlsx")
            tryCompare(stack, "depth", 1)
        }
        function test_anEditedPathIsTheOneHandedOn() {
            open("ExportExcel")
            field().text = "  /tmp/other.xlsx "
            keyClick(Qt.Key_Return)
            compare(chosen.signalArguments[0][0], "/tmp/other.xlsx")
        }
        function test_escapeOrAnEmptyPathHandsNothing() {
            open("ExportExcel")
            field().text = " "
            messages.clear()
            keyClick(Qt.Key_Return)
            compare(messages.count, 1)
            compare(messages.signalArguments[0][0], "Type the path of the file")
            compare(chosen.count, 0)
            compare(stack.depth, 2)
            verify(field().activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(stack, "depth", 1)
            compare(chosen.count, 0)
        }
        function test_aKindNotServedOffersNoConfirmation() {
            open("ExportLog")
            compare(form.textF1, "")
            verify(!field().visible)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_F1)
            compare(chosen.count, 0)
            compare(stack.depth, 2)
        }
    }
}
