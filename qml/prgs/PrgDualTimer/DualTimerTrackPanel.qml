import QtQuick 2.15
import "../../customcontrols"

// One track's panel of the dual timer's timing screen: the track's colour
// and name, its bib field, the athlete, the time, the gap and the lap count.
// The screen owns the rules; the panel tells it what the bib field gets.
Rectangle {
    id: panel

    property int track: 1
    property color trackColor: "white"
    property string colorName: ""
    // The form whose sizes and colours the panel follows.
    property var sizes
    property bool showGap: true
    property bool forerunner: false
    property string lapToBeStop: ""
    property string athleteName: ""
    property alias bibField: txtBibNumber
    property alias timeLabel: txtTime
    property alias gapLabel: txtGap
    property alias lapField: txtLap
    readonly property bool hasBib: txtBibNumber.text !== ""

    signal bibFocusChanged(bool focused)
    signal bibKeyPressed(var event)

    color: sizes ? sizes.colorBackground : "#363636"
    border.color: trackColor
    border.width: 1
    radius: 4
    clip: true

    Rectangle {
        id: rectBibNumber
        objectName: "rectBibNumber" + panel.track
        x: 6
        y: 6
        width: parent.width - 12
        height: 46
        radius: 3
        color: txtBibNumber.activeFocus ? (panel.sizes ? panel.sizes.colorListViewBackground : "#252525")
                                        : panel.trackColor
        border.color: panel.trackColor

        Text {
            objectName: "trackName" + panel.track
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: panel.sizes ? panel.sizes.headerFontPixelSize : 22
            font.bold: true
            color: txtBibNumber.activeFocus ? panel.trackColor : "#252525"
            text: panel.colorName
        }
        Text {
            objectName: "forerunnerMark" + panel.track
            anchors.right: bibBox.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 22
            font.bold: true
            visible: panel.forerunner && (panel.hasBib || txtBibNumber.activeFocus)
            color: txtBibNumber.color
            //: Forerunner
            text: qsTr("F")
        }
        Rectangle {
            id: bibBox
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: panel.sizes ? panel.sizes.txtBibNumberWidth : 142
            height: 40
            radius: 3
            color: txtBibNumber.activeFocus ? "#eee230" : "transparent"
            TextFieldItem {
                id: txtBibNumber
                objectName: "txtBibNumber" + panel.track
                property var oldText: undefined
                property string oldTimeText: ""
                property string oldGapText: ""
                anchors.fill: parent
                font.pixelSize: panel.sizes ? panel.sizes.bibNumberFontPixelSize : 36
                horizontalAlignment: TextInput.AlignRight
                verticalAlignment: TextInput.AlignVCenter
                topPadding: 0
                bottomPadding: 0
                maximumLength: 4
                validator: IntValidator { bottom: 0; top: 9999 }
                color: activeFocus || (panel.sizes && panel.sizes.isBrightVersion) ? "#252525" : "white"
                onActiveFocusChanged: panel.bibFocusChanged(activeFocus)
                Keys.onPressed: panel.bibKeyPressed(event)
            }
        }
    }
    Text {
        objectName: "txtAthleteName" + panel.track
        x: 10
        y: rectBibNumber.y + rectBibNumber.height + 4
        width: parent.width - 20
        elide: Text.ElideRight
        color: "white"
        font.pixelSize: panel.sizes ? panel.sizes.athleteFontPixelSize : 24
        visible: panel.hasBib && !panel.forerunner
        text: panel.athleteName
    }
    Text {
        id: txtTime
        objectName: "txtTime" + panel.track
        x: 10
        y: rectBibNumber.y + rectBibNumber.height + 34
        width: panel.sizes ? Math.min(panel.sizes.txtTimeWidth, panel.width - 20) : 300
        height: 69
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        font.family: "Droid Sans Numbers"
        font.pixelSize: panel.sizes ? panel.sizes.timeFontPixelSize : 55
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        color: "white"
        visible: panel.hasBib
    }
    Rectangle {
        objectName: "rectLineTime" + panel.track
        anchors.right: txtTime.right
        y: txtTime.y + txtTime.height + 2
        width: panel.sizes ? panel.sizes.txtBibNumberWidth : 142
        height: 1
        color: "#949494"
    }
    Text {
        id: txtGap
        objectName: "txtGap" + panel.track
        x: panel.sizes ? panel.sizes.txtGapX : 30
        y: txtTime.y + txtTime.height + 6
        width: panel.sizes ? Math.min(panel.sizes.txtGapWidth, panel.width - x - 10) : 253
        horizontalAlignment: Text.AlignRight
        font.family: "Droid Sans Numbers"
        font.pixelSize: panel.sizes ? panel.sizes.gapFontPixelSize : 40
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        color: "#eee230"
        visible: panel.hasBib && panel.showGap
    }
    Row {
        x: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        spacing: 6
        Text {
            objectName: "txtHeaderLap" + panel.track
            font.pixelSize: panel.sizes ? panel.sizes.infoFontPixelSize : 22
            color: txtBibNumber.activeFocus ? "white" : "#949494"
            visible: txtLap.visible && txtLap.text !== ""
            //: Lap
            text: qsTr("L")
        }
        Text {
            id: txtLap
            objectName: "txtLap" + panel.track
            font.pixelSize: panel.sizes ? panel.sizes.infoFontPixelSize : 22
            color: txtBibNumber.activeFocus ? "white" : "#949494"
            visible: text !== panel.lapToBeStop
        }
        Rectangle {
            objectName: "imgWinner" + panel.track
            width: 28
            height: 28
            radius: 3
            color: panel.sizes ? panel.sizes.colorListViewBackground : "#252525"
            visible: txtLap.text !== "" && txtLap.text === panel.lapToBeStop
            Image {
                anchors.centerIn: parent
                source: "../../resources/winner.png"
            }
        }
    }
}
