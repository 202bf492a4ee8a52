import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/customcontrols"

// A page of the swimming program's menus until its screens exist: a stacked
// page with the titles the main window gives it, left as the menu pages are
// left (popping, then off the stack).
AppStackItem {
    objectName: "swimmingMenuPage"
    property string formTitle: ""
    property string formMenuTitle: ""

    function leave() {
        popping()
        StackView.view.pop()
    }
}
