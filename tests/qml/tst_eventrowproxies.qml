import QtQuick 2.15
import QtTest 1.15
import corvantis.Qiv3 1.0

// The event and result list proxies as pages declare them: the flag masks
// are written and read under their property names, announce their changes
// and filter the events of the open race; the flag names stay reachable
// through each proxy's own type.
Item {
    id: stage

    Component {
        id: eventsComponent
        EventsListsProxyModel {
            source: typeof EventsModel !== "undefined" ? EventsModel : null
            nandFlag: EventsListsProxyModel.ANN_FLAG
        }
    }

    Component {
        id: resultsComponent
        ResultsListsProxyModel {
            nandFlag: ResultsListsProxyModel.ANN_FLAG
            andEventFlag: ResultsListsProxyModel.STOP_BIT_FLAG
        }
    }

    SignalSpy {
        id: maskSpy
    }

    TestCase {
        name: "EventRowProxies"

        function initTestCase() {
            qmlWarnings.watch()
        }

        function cleanup() {
            testRace.close()
            wait(0)
            compare(qmlWarnings.take(), [])
        }

        function test_theEventsMasksFilterTheOpenRacesEvents() {
            testRace.openInFile("SI_AS")
            compare(testRace.storeEvent(7, 1, 0, 5000000, EventsListsProxyModel.START_BIT_FLAG), 0)
            compare(testRace.storeEvent(8, 1, 0, 5100000,
                                        EventsListsProxyModel.START_BIT_FLAG | EventsListsProxyModel.ANN_FLAG), 1)
            compare(testRace.storeEvent(7, 1, 1, 6500000, EventsListsProxyModel.STOP_BIT_FLAG), 2)
            var proxy = createTemporaryObject(eventsComponent, stage)
            verify(proxy !== null)
            compare(proxy.nandFlag, EventsListsProxyModel.ANN_FLAG)
            tryCompare(proxy, "count", 2)

            maskSpy.target = proxy
            maskSpy.signalName = "orFlagChanged"
            maskSpy.clear()
            proxy.orFlag = EventsListsProxyModel.STOP_BIT_FLAG
            proxy.orFlag = EventsListsProxyModel.STOP_BIT_FLAG
            compare(maskSpy.count, 1)
            compare(proxy.count, 1)
            proxy.orFlag = 0
            proxy.nandFlag = undefined
            compare(proxy.count, 3)
            proxy.andFlag = EventsListsProxyModel.START_BIT_FLAG
            proxy.norFlag = EventsListsProxyModel.ANN_FLAG
            compare(proxy.count, 1)
            proxy.orFlag2 = EventsListsProxyModel.STOP_BIT_FLAG
            compare(proxy.count, 0)
        }

        function test_theResultsMasksKeepTheirNamesAndSignals() {
            var proxy = createTemporaryObject(resultsComponent, stage)
            verify(proxy !== null)
            compare(proxy.nandFlag, ResultsListsProxyModel.ANN_FLAG)
            compare(proxy.andEventFlag, ResultsListsProxyModel.STOP_BIT_FLAG)
            var names = ["andFlag", "nandFlag", "orFlag", "orFlag2", "norFlag", "andEventFlag"]
            for (var i = 0; i < names.length; ++i) {
                maskSpy.target = proxy
                maskSpy.signalName = names[i] + "Changed"
                maskSpy.clear()
                proxy[names[i]] = ResultsListsProxyModel.SKIPPED_LAP_FLAG
                compare(maskSpy.count, 1, names[i])
                compare(proxy[names[i]], ResultsListsProxyModel.SKIPPED_LAP_FLAG, names[i])
            }
        }
    }
}
