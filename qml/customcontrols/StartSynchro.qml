import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import corvantis.Qiv3 1.0
import "../forms"

// The synchronisation window of the start-up: the application asks its
// question in the box of this window and, on yes, shows the time and date
// entry; the window closes once the time base is set or on "Quit".
QtObject {
    id: applicationQMLStartSynchro
    objectName: "applicationQMLStartSynchro"

    // Set by the program's entry; unset where a host loads the window alone.
    readonly property bool isEmulator: appEmulator === true
    property int eventBarHeight: 35
    property int toolBarHeight: 25
    property int appWidth: isEmulator ? 1222 : 800
    property int appHeight: isEmulator ? 700 : 480
    readonly property int screenX: isEmulator ? 211 : 0
    readonly property int screenY: isEmulator ? 65 : 0
    property bool isSynchronized: false
    property alias startSynchroWindow: startSynchroWindow

    property ApplicationWindow window: ApplicationWindow {
        id: startSynchroWindow
        objectName: "StartSynchro"
        title: "QivPro"
        visible: true
        width: applicationQMLStartSynchro.appWidth
        height: applicationQMLStartSynchro.appHeight
        color: "#363636"

        function showSynchro() {
            synchroForm.visible = true
            synchroEntry.start()
        }
        function finish() {
            synchroEntry.stop()
            startSynchroWindow.close()
        }

        function keyEmitterObject() {
            return startSynchroKeyEmitter
        }
        function emitKey(key) {
            var emitter = keyEmitterObject()
            if (emitter !== null)
                emitter.emitKey(key)
        }

        Image {
            visible: applicationQMLStartSynchro.isEmulator
            source: applicationQMLStartSynchro.isEmulator ? "../resources/Layout Qiv3.png" : ""
        }

        Item {
            id: screen
            x: applicationQMLStartSynchro.screenX
            y: applicationQMLStartSynchro.screenY
            width: 800
            height: 480

            AppStackItem {
                id: synchroForm
                objectName: "synchroForm"
                y: applicationQMLStartSynchro.toolBarHeight
                visible: false
                isFormSyncSelected: true

                Text {
                    x: synchroForm.marginLeftForm
                    y: 20
                    text: qsTr("Set Synchronization")
                    color: synchroForm.colorTitle
                    font.pixelSize: 22
                }
                SynchroTimeEntry {
                    id: synchroEntry
                    form: synchroForm
                    x: synchroForm.marginLeftForm + 40
                    y: 80
                    startPixelSize: 28
                    btnConfirm.visible: false
                    onSynchronizationDone: {
                        applicationQMLStartSynchro.isSynchronized = success
                        if (success)
                            closeTimer.start()
                    }
                }
                Row {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 60
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 50
                    CommandButton {
                        minWidth: 150
                        text: synchroEntry.isConfirmed ? qsTr("Modify time") : qsTr("Confirm time")
                        icon: synchroEntry.isConfirmed ? "../resources/edit.png" : "../resources/confirm.png"
                        colorEnabled: synchroForm.colorActive
                        onButtonClicked: synchroEntry.toggleConfirm()
                    }
                    CommandButton {
                        minWidth: 150
                        text: qsTr("GPS")
                        icon: "../resources/gps_nero.png"
                        colorEnabled: synchroForm.colorActive
                        onButtonClicked: gpsPage.active = true
                    }
                    CommandButton {
                        minWidth: 150
                        text: qsTr("Quit")
                        icon: "../resources/cancel.png"
                        colorEnabled: synchroForm.colorActive
                        onButtonClicked: startSynchroWindow.finish()
                    }
                }
                Timer {
                    id: closeTimer
                    interval: 3000
                    onTriggered: startSynchroWindow.finish()
                }
            }

            Loader {
                id: gpsPage
                y: applicationQMLStartSynchro.toolBarHeight
                width: 800
                height: 455
                z: 5
                active: false
                sourceComponent: Component {
                    StackView {
                        initialItem: Qt.resolvedUrl("../menu/GPS.qml")
                        Component.onCompleted: currentItem.formTitle = qsTr("GPS & Time Zone")
                        Connections {
                            target: parent ? parent.currentItem : null
                            ignoreUnknownSignals: true
                            function onBackButtonClicked() { gpsPage.active = false }
                        }
                    }
                }
            }

            MessageBox {
                id: messageBox
                objectName: "messageBox"
                y: applicationQMLStartSynchro.toolBarHeight
                width: 800
                height: 455
                z: 10
                pixelSizeFunctionButton: 18
            }
        }

        component SoftKeyArea: MouseArea {
            property int key: 0
            visible: applicationQMLStartSynchro.isEmulator
            width: 104
            height: 102
            y: 592
            onClicked: startSynchroWindow.emitKey(key)
        }
        SoftKeyArea { objectName: "buttonF1"; x: 238; key: Qiv3Enum.QKEY_F1 }
        SoftKeyArea { objectName: "buttonF2"; x: 400; key: Qiv3Enum.QKEY_F2 }
        SoftKeyArea { objectName: "buttonF3"; x: 558; key: Qiv3Enum.QKEY_F3 }
        SoftKeyArea { objectName: "buttonF4"; x: 720; key: Qiv3Enum.QKEY_F4 }
        SoftKeyArea { objectName: "buttonF5"; x: 880; key: Qiv3Enum.QKEY_F5 }

        TapHandlerItem {
            anchors.fill: parent
            z: 200
        }
    }
}
