import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../../menu"

// The layout of a show jumping race's settings menu: the tiles of its
// settings pages, the configuration printed (F1) or sent (F3).
MenuPage {
    id: menuPageSettingsShowJumping
    objectName: "menuPageSettingsShowJumping"

    pageSource: "qrc:/menudata/PrgShowJumping/MenuSettingsShowJumpingModel.qml"
    bottomButtonsVisible: true
    textF1: qsTr("Print Configuration")
    textF3: qsTr("Send Configuration")
}
