import QtQuick 2.15
import "../customcontrols"

// Fields of plain colours, to check the screen.
MenuPage {
    id: page
    objectName: "ColorTest"
    isFormTestHwSelected: true

    Column {
        x: page.marginLeftForm
        y: 100
        spacing: 10
        Repeater {
            model: [["#BFBFBF", "#FFFF00", "#01FFFF", "#00FF05", "#FF00FE", "#FE0000", "#0000FF"],
                    ["#0C1214", "#FFFFFF", "#120D13", "#000000", "#030303"]]
            Row {
                Repeater {
                    model: modelData
                    Rectangle { width: 100; height: 110; color: modelData }
                }
            }
        }
    }
}
