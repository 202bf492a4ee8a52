import QtQuick 2.15
import "../customcontrols"

// Setting the time base: the time and date typed here become the time of
// the next START impulse.
MenuPage {
    id: synchroPage
    objectName: "Synchronization"
    isFormSyncSelected: true

    property alias synchroEntry: synchroEntry

    SynchroTimeEntry {
        id: synchroEntry
        form: synchroPage
        x: synchroPage.marginLeftForm + 40
        y: 110
    }

    onPopping: synchroEntry.stop()
    Component.onCompleted: synchroEntry.start()
    Component.onDestruction: synchroEntry.stop()
}
