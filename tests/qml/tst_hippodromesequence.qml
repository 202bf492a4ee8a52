import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0
import "qrc:/menu"

// The hippodrome sequences editor of a hippodrome race: sequences added
// (their code asked), removed and edited, passage points added, edited and
// removed, and the whole list stored through the program when the page
// closes; a code the file cannot keep is refused. A picture is kept.
Item {
    id: stage
    width: 800
    height: 455

    Component {
        id: pageComponent
        HippodromeSequence {}
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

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
        name: "HippodromeSequence"
        when: windowShown

        property var page: null

        function initTestCase() {
            testApplication.start()
            qmlWarnings.watch()
        }

        function init() {
            testRace.openInFile("SS_IP")
            compare(prgSimpleStopwatch.configuration, SSEnum.CRONO_IPPODROMI)
            verify(prgSimpleStopwatch.setListHippodromeSequence(JSON.stringify([
                { Code: "M1", Name: "Mile", TotalDistance: 1600,
                  Items: [{ PhysicalChannel: 21, FromTime: 250000, ToTime: 1500000, Distance: 800 },
                          { PhysicalChannel: 22, FromTime: 0, ToTime: 0, Distance: 0 }] },
                { Code: "S2", Name: "Sprint", TotalDistance: 1000, Items: [] }])))
            messages.target = infoBarMessage
            messages.clear()
            boxes.answerWith([])
        }

        function cleanup() {
            if (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            else if (page !== null)
                page.destroy()
            page = null
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function openPage() {
            page = createTemporaryObject(pageComponent, stage)
            verify(page !== null)
            tryVerify(function() { return page.initialised })
        }

        function rows() {
            var list = []
            for (var i = 0; i < page.hippodromeSequenceModel.count; ++i) {
                var row = page.hippodromeSequenceModel.get(i)
                list.push([row.physicalChannel, row.fromTime, row.toTime, row.distance])
            }
            return list
        }

        function stored() {
            return prgSimpleStopwatch.getListHippodromeSequence().map(function(s) {
                return [s.Code, s.Name, s.TotalDistance, s.Items.map(function(i) {
                    return [i.PhysicalChannel, i.FromTime, i.ToTime, i.Distance]
                })]
            })
        }

        function test_theFirstSequenceIsShown() {
            openPage()
            compare(page.cmbSequence.model, ["M1", "S2"])
            compare(page.txtCode.text, "M1")
            compare(page.txtName.text, "Mile")
            compare(page.txtTotalDistance.text, "1600")
            compare(rows(), [[21, 250000, 1500000, 800], [22, 0, 0, 0]])
            var saved = false
            verify(page.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDirectory + "/hippodromesequence.png")
            }))
            tryVerify(function() { return saved })
        }

        function test_addingASequenceAsksItsCode_data() {
            return [
                { tag: "a code", answer: { text: "T3", key: Qt.Key_F4 }, codes: ["M1", "S2", "T3"] },
                { tag: "an empty code", answer: { text: "", key: Qt.Key_F4 }, codes: ["M1", "S2"] },
                { tag: "cancelled", answer: { text: "T3", key: Qt.Key_F5 }, codes: ["M1", "S2"] },
                { tag: "escaped", answer: { text: "T3", key: Qt.Key_Escape }, codes: ["M1", "S2"] },
                { tag: "a separator", answer: { text: "T;3", key: Qt.Key_F4 }, codes: ["M1", "S2"] },
                { tag: "a code in use", answer: { text: "S2", key: Qt.Key_F4 }, codes: ["M1", "S2"] }
            ]
        }
        function test_addingASequenceAsksItsCode(data) {
            openPage()
            boxes.answerWith([data.answer])
            page.addSequence()
            compare(page.cmbSequence.model, data.codes)
            page.popping()
            // Stored through the program: an added sequence has no points yet.
            compare(stored().map(function(s) { return s[0] }), data.codes)
        }

        function test_editsAreStoredWhenThePageCloses() {
            openPage()
            // The second sequence gets a name, a distance and two points.
            page.selectSequence(1)
            verify(page.setSequenceText("name", "Sprint 1000"))
            page.setTotalDistance("1200")
            page.addItem()
            page.addItem()
            compare(rows(), [[Qiv3Enum.QSTART_LINE, 0, 0, 0], [Qiv3Enum.QSTART_LINE, 0, 0, 0]])
            verify(page.setItemTime(0, "fromTime", "0:05.00"))
            verify(!page.setItemTime(0, "toTime", "no time"))
            // Past the last time the program keeps: refused, not read as no bound.
            verify(!page.setItemTime(0, "toTime", "11:55:50.00"))
            verify(page.setItemTime(0, "toTime", "11:55:49.00"))
            compare(page.hippodromeSequenceModel.get(0).toTime, 42949 * DateTimeUtil.QSEC1)
            page.hippodromeSequenceModel.setProperty(0, "toTime", 0)
            page.hippodromeSequenceModel.setProperty(0, "distance", 600)
            page.listViewHippodromeSequence.currentIndex = 1
            page.removeItem()
            // A name the file cannot keep is refused with a message.
            verify(!page.setSequenceText("name", "a;b"))
            compare(messages.count, 3)
            // The first sequence goes.
            page.selectSequence(0)
            page.removeSequence()
            compare(page.cmbSequence.model, ["S2"])
            compare(page.txtCode.text, "S2")
            page.popping()
            compare(stored(), [["S2", "Sprint 1000", 1200, [[Qiv3Enum.QSTART_LINE, 250000, 0, 600]]]])
        }

        // A code is renamed by typing it in its field; one already used by
        // another sequence, or with a ';', is refused and the field shows
        // the kept code again.
        function test_renamingACodeInItsField_data() {
            return [
                { tag: "a new code", typed: "M9", codes: ["M9", "S2"], shown: "M9", refusals: 0 },
                { tag: "a code in use", typed: "S2", codes: ["M1", "S2"], shown: "M1", refusals: 1 },
                { tag: "a separator", typed: "M;9", codes: ["M1", "S2"], shown: "M1", refusals: 1 }
            ]
        }
        function test_renamingACodeInItsField(data) {
            openPage()
            page.txtCode.forceActiveFocus()
            page.txtCode.selectAll()
            for (var i = 0; i < data.typed.length; ++i)
                keyClick(data.typed.charAt(i))
            keyClick(Qt.Key_Return)
            compare(page.cmbSequence.model, data.codes)
            compare(page.txtCode.text, data.shown)
            compare(messages.count, data.refusals)
            page.popping()
            compare(stored().map(function(s) { return s[0] }), data.codes)
        }

        // The operator leaves the editor as any page, and what was edited is
        // stored on the way out, the name still being typed (no Return) too.
        function test_leavingThePageStoresTheEdits_data() {
            return [
                { tag: "escape", leave: function(p) { keyClick(Qt.Key_Escape) } },
                { tag: "back icon", leave: function(p) { mouseClick(p.topBand.backIcon) } }
            ]
        }
        function test_leavingThePageStoresTheEdits(data) {
            page = stack.push(pageComponent)
            tryVerify(function() { return page.initialised && stack.busy === false })
            page.forceActiveFocus()
            page.selectSequence(1)
            page.txtName.forceActiveFocus()
            page.txtName.selectAll()
            var typed = "Sprint 1000"
            for (var i = 0; i < typed.length; ++i)
                keyClick(typed.charAt(i))
            compare(stored()[1][1], "Sprint")
            data.leave(page)
            tryCompare(stack, "depth", 1)
            page = null
            compare(stored().map(function(s) { return [s[0], s[1]] }), [["M1", "Mile"], ["S2", "Sprint 1000"]])
        }

        function test_withoutSequencesTheFieldsAreDisabled() {
            prgSimpleStopwatch.setListHippodromeSequence("[]")
            openPage()
            verify(!page.txtCode.enabled)
            verify(!page.listViewHippodromeSequence.enabled)
            page.addItem()
            compare(rows(), [])
        }
    }
}
