import QtQuick 2.15
import QtTest 1.15

// The open race as the documents see it: the root-context property
// "currentRace", null while no race is open, with the race's queries and
// properties while one is, and null again once it is closed.
Item {
    id: stage
    width: 800
    height: 455

    // A binding on the race, as the documents hold them.
    property int formRun: currentRace !== null ? currentRace.rankingFormRun : -1

    TestCase {
        id: testCase
        name: "CurrentRace"

        function initTestCase() {
            qmlWarnings.watch()
        }

        function cleanup() {
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function test_noRaceIsNull() {
            compare(currentRace, null)
            compare(stage.formRun, -1)
        }

        function test_anOpenRaceAnswersFromItsProgramAndProperties() {
            testRace.open("GS")
            verify(currentRace !== null)
            compare(currentRace.idRace, "qml-race")
            compare(currentRace.isGroupMode, true)
            compare(currentRace.currentRun, 1)
            verify(currentRace.isGroupStart())
            verify(currentRace.isSingleGroupStart())
            verify(!currentRace.isShowJumping())
            verify(prgPsegStart !== null)

            testRace.close()
            compare(currentRace, null)
            compare(prgPsegStart, null)
        }

        function test_bindingsFollowTheRaceAndItsChanges() {
            testRace.open("SJ")
            compare(stage.formRun, 1)
            currentRace.rankingFormRun = 3
            compare(stage.formRun, 3)
            testRace.close()
            compare(stage.formRun, -1)
        }

        // Everything an opened race published is null once it is closed:
        // the bindings on it fall back instead of reaching a deleted object.
        function test_aClosedRaceLeavesNothingToReach() {
            testRace.openInFile("SJ_SJ")
            verify(currentRace !== null)
            verify(EventsModel !== null)
            verify(RankingModel !== null)
            verify(displayboard !== null)
            verify(prgShowJumping !== null)
            compare(currentRace.isShowJumping(), true)
            currentRace.rankingFormRun = 2
            compare(stage.formRun, 2)

            testRace.close()
            wait(0)
            compare(currentRace, null)
            compare(stage.formRun, -1)
            compare(EventsModel, null)
            compare(RankingModel, null)
            compare(displayboard, null)
            compare(prgShowJumping, null)
            compare(prgBaseDual, null)
        }

        // A document of the program that asks the race: the input box asks
        // for show jumping.
        function test_aDocumentAsksTheOpenRace() {
            var component = Qt.createComponent("qrc:/forms/InputBox.qml")
            compare(component.status, Component.Ready, component.errorString())
            testRace.open("SJ")
            var box = component.createObject(stage)
            compare(box.isShowJumping, true)
            box.destroy()
            testRace.open("SI")
            box = component.createObject(stage)
            compare(box.isShowJumping, false)
            box.destroy()
        }
    }
}
