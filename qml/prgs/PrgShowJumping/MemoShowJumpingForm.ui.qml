import QtQuick 2.9
import QtQuick.Controls 2.2
import "qrc:/customcontrols"
import "qrc:/styles"
import "qrc:/forms"
import corvantis.Qiv3 1.0

// The layout of the memo screen of a show jumping race: the header with
// the search fields, one page per finished trial of the run, and the
// paging band at the bottom.
AppStackItem {
    id: memoShowJumpingForm
    objectName: "memoShowJumpingForm"

    bottomButtonsVisible: true
    textF1: qsTr("Print")
    textF2: qsTr("Set Penalty")
    textF3: qsTr("Set Time Correction")
    textF4: qsTr("Send")

    property string menuTitle: qsTr("Memo")
    property int currentRun: currentRace !== null ? currentRace.currentRun : 0
    property var trialsList: typeof prgShowJumping !== "undefined" && prgShowJumping !== null
                             ? prgShowJumping.getAllTrialsList(currentRun) : []
    property int pageCount: 0
    property Component resultPage: null
    isBrightVersion: application !== null && application.isHighContrastTimingMenu === true

    property alias memoShowJumpingForm: memoShowJumpingForm
    property alias swipeViewRepeater: swipeViewRepeater
    property alias view: view
    property alias txtSearchBibNumber: txtSearchBibNumber
    property alias txtSearchRunNumber: txtSearchRunNumber
    property alias backIcon: backIcon
    property alias backIconArea: backIconArea
    property alias btnBack: btnBack
    property alias btnNext: btnNext
    property alias pageIndicator: pageIndicator

    Rectangle {
        id: topRect
        width: 800
        height: 62
        color: memoShowJumpingForm.colorBackground

        Image {
            id: backIcon
            objectName: "backIcon"
            x: 8
            y: 8
            width: 46
            height: 46
            source: memoShowJumpingForm.isFormSettingsSelected ? "../../resources/freccia_indietro_settings.png"
                                                               : "../../resources/freccia_indietro.png"
            MouseAreaItem {
                id: backIconArea
                anchors.fill: parent
            }
        }
        Text {
            id: txtCaption
            x: 70
            y: 4
            height: 16
            text: memoShowJumpingForm.menuTitle
            color: memoShowJumpingForm.colorMenuTitle
            font.pixelSize: 14
        }
        Text {
            id: txtTitle
            objectName: "txtTitle"
            x: 70
            y: 22
            text: qsTr("Memo")
            color: memoShowJumpingForm.colorTitle
            font.pixelSize: 22
        }
        Rectangle {
            id: rectTitle
            x: 70
            y: 52
            width: 113
            height: 1
            color: memoShowJumpingForm.colorDefault
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 16
            spacing: 8
            Text {
                id: headerBibNumber
                width: 60
                text: qsTr("Bib Number") + ":"
                color: memoShowJumpingForm.colorTitle
                font.pixelSize: 14
                wrapMode: Text.WordWrap
            }
            TextFieldItem {
                id: txtSearchBibNumber
                objectName: "txtSearchBibNumber"
                width: 50
                height: 32
                font.pixelSize: 16
                inputMethodHints: Qt.ImhDigitsOnly
                validator: IntValidator { bottom: 1; top: Qiv3Enum.QMAX_ATHLETE_NUMBER }
                selectAllWhenFocused: true
                handleEscape: true
            }
            Text {
                id: headerRunNumber
                width: 60
                text: qsTr("Run") + ":"
                color: memoShowJumpingForm.colorTitle
                font.pixelSize: 14
            }
            TextFieldItem {
                id: txtSearchRunNumber
                objectName: "txtSearchRunNumber"
                width: 50
                height: 32
                font.pixelSize: 16
                inputMethodHints: Qt.ImhDigitsOnly
                validator: IntValidator { bottom: 1; top: Qiv3Enum.QMAX_RUN_NUMBER }
                selectAllWhenFocused: true
                handleEscape: true
            }
        }
    }

    SwipeViewItem {
        id: view
        objectName: "view"
        y: topRect.height
        width: 800
        height: bottomRect.y - topRect.height
        clip: true
        currentIndex: 0

        Repeater {
            id: swipeViewRepeater
            objectName: "swipeViewRepeater"
            model: memoShowJumpingForm.trialsList
            delegate: Loader {
                property var trial: modelData
                property int trialIndex: index
                sourceComponent: memoShowJumpingForm.resultPage
            }
        }
    }

    Rectangle {
        id: bottomRect
        y: memoShowJumpingForm.height - memoShowJumpingForm.heightBottomButtons - height
        width: 800
        height: 44
        color: memoShowJumpingForm.colorBackground

        CommandButton {
            id: btnBack
            objectName: "btnBack"
            x: 10
            y: 4
            width: 200
            height: 36
            text: qsTr("Back")
            isIconOnLeft: true
            isIconRotated: true
            enabled: view.currentIndex > 0
        }
        ViewPageIndicator {
            id: pageIndicator
            objectName: "pageIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            width: 240
            height: 12
            maxIndex: 20
            count: view.count
            currentIndex: view.currentIndex
            visible: view.count > 1
        }
        CommandButton {
            id: btnNext
            objectName: "btnNext"
            x: 590
            y: 4
            width: 200
            height: 36
            text: qsTr("Next")
            enabled: view.currentIndex < view.count - 1
        }
    }
}
