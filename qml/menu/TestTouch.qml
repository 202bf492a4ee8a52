import QtQuick 2.15
import "../customcontrols"

// A grid of buttons that turn green when touched.
MenuPage {
    id: page
    objectName: "TouchTest"
    isFormTestHwSelected: true

    Grid {
        x: page.marginLeftForm
        y: 95
        columns: 8
        spacing: 6
        Repeater {
            model: 24
            Rectangle {
                property bool touched: false
                width: 80
                height: 80
                color: touched ? "#007743" : "#6b6b6b"
                MouseArea {
                    anchors.fill: parent
                    onPressed: {
                        parent.touched = true
                        utils.showInfoMessage(qsTr("Test touch: ") + index, 1500, "#007743")
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        if (systemHw && !systemHw.touchEnabled) {
            messageBox.show(qsTr("The touchscreen is disabled and will be re-enabled"), qsTr("Ok"))
            systemHw.touchEnabled = true
        }
        if (systemHw)
            systemHw.startTouchLog()
    }
    onPopping: if (systemHw) systemHw.stopTouchLog()
}
