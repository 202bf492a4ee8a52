import QtQuick 2.15
import corvantis.Qiv3 1.0
import "qrc:/forms"

// The boxes the pages ask for open here, in the main window's place, and
// each is answered as an operator would: once the box has the focus, the
// test's next answer is typed into it (its text, then its key). The
// questions asked are kept in order.
Item {
    id: boxes
    anchors.fill: parent
    z: 10

    // The test case whose keys type the answers.
    property var testCase: null
    // The answers still to give: { text: "typed", key: Qt.Key_F4 }.
    property var answers: []
    // The header of every box shown, oldest first.
    property var questions: []

    function answerWith(list) {
        answers = list
        questions = []
    }

    function focusItem(box) {
        return box.objectName === "inputBox" ? box.textField : box.keyItem
    }
    function answerShownBox() {
        var box = queue.shownBox
        if (box === null || answers.length === 0 || !focusItem(box).activeFocus)
            return
        var answer = answers[0]
        answers = answers.slice(1)
        questions = questions.concat([box.headerText])
        var text = answer.text !== undefined ? answer.text : ""
        if (text !== "")
            testCase.keyClick(Qt.Key_A, Qt.ControlModifier)
        for (var i = 0; i < text.length; ++i)
            testCase.keyClick(text.charAt(i))
        testCase.keyClick(answer.key)
    }

    BoxQueue {
        id: queue
        container: boxes
        messageBoxComponent: Component { MessageBox {} }
        inputBoxComponent: Component { InputBox {} }
    }

    Timer {
        interval: 10
        repeat: true
        running: queue.shownBox !== null && boxes.answers.length > 0
        onTriggered: boxes.answerShownBox()
    }

    Component.onCompleted: testBoxes.install(queue)
    Component.onDestruction: testBoxes.uninstall(queue)
}
