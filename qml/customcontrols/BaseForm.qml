import QtQuick 2.15

// The root of every page: the palette and the layout metrics.
FocusScope {
    id: baseForm
    objectName: "baseForm"

    signal disposed()

    // Section flags of the menu pages.
    property var isFormSyncVisible: false
    property var isFormTestHwVisible: false
    property var isFormSettingsVisible: false
    property var isFormSyncSelected: false
    property var isFormTestHwSelected: false
    property var isFormSettingsSelected: false

    property bool isBrightVersion: false

    // Fixed colours.
    readonly property color colorSettings: "#0bf192"
    readonly property color colorSettingsDisabled: "#540bf192"
    readonly property color colorTestHw: "#ff8309"
    readonly property color colorTestHwDisabled: "#54ff8309"
    readonly property color colorSync: "#ff0a44"
    readonly property color colorSyncDisabled: "#54ff0a44"
    readonly property color colorDefaultDisabled: "#54eee230"
    readonly property color colorBorderSideButtonsSelected: "#252525"
    readonly property color colorTextSelected: "white"
    readonly property color colorTextSelection: "#04b8a3"
    readonly property color colorTextBackground: "#252525"
    readonly property color colorTextDisabled: "#a7a7a7"
    readonly property color colorTextReverse: "black"
    readonly property color colorMenuTitle: "#949494"
    readonly property color colorTitle: "white"
    readonly property color colorCellEditing: "white"
    readonly property color colorTextRowSelected: "black"
    readonly property color colorButtonText: "#363636"
    readonly property color colorButtonReverse: "#363636"
    readonly property color colorBackgroundMessageBox: "#404040"
    readonly property color colorBorderReverse: "black"
    readonly property color colorTextHeaderReverse: "black"
    readonly property color colorScrollIndicatorReverse: "#252525"
    readonly property color colorListViewBackground: "#252525"
    readonly property color colorRed: "#d12f2f"
    readonly property color colorYellow: "#d29730"
    readonly property color colorGreen: "#007743"
    readonly property color colorDarkGray: "#949494"
    readonly property color colorBackgroundNumberSelected: "#252525"
    readonly property color colorBackgroundTimerSelected: "#6c6e03"
    readonly property color colorNumberEditing: "black"
    readonly property color colorWhiteTrack: "white"
    readonly property color colorRedTrack: "#FF2D31"
    readonly property color colorBlueTrack: "#2C7EF9"
    readonly property color colorGreenTrack: "#009351"
    readonly property color colorYellowTrack: "#eee230"

    // Colours of the dark and the bright look, and of the page's section.
    property color colorDefault: isBrightVersion ? "#c7bd36" : "#eee230"
    property color colorActive: isFormSettingsSelected ? colorSettings
                              : isFormTestHwSelected ? colorTestHw
                              : isFormSyncSelected ? colorSync : colorDefault
    property color colorBackground: isBrightVersion ? "#dedede" : "#363636"
    property color colorBottomButtons: colorActive
    property color colorSideButtons: isBrightVersion ? "#bababa" : "#6b6b6b"
    property color colorSideButtonsSelected: colorActive
    property color colorText: isBrightVersion ? "#363636" : "white"
    property color colorTextReverseSelected: isBrightVersion ? "white" : "black"
    property color colorSelected: colorActive
    property color colorRow: isBrightVersion ? "#dedede" : "#363636"
    property color colorRowSelected: colorActive
    property color colorRowBorder: isBrightVersion ? "#bababa" : "#666666"
    property color colorTextRow: colorText
    property color colorYellowRow: isBrightVersion ? "#999933" : "#c7bd36"
    property color colorYellowRowSelected: isBrightVersion ? "#c7bd36" : "#eee230"
    property color colorButton: colorActive
    property color colorButtonDisabled: isBrightVersion ? "#cccccc" : "#818181"
    property color colorButtonTextDisabled: isBrightVersion ? "#818181" : "#cccccc"
    property color colorButtonTextReverse: isBrightVersion ? "white" : "black"
    property color colorMessageBox: isBrightVersion ? "#cccccc" : "#6b6b6b"
    property color colorBorder: isBrightVersion ? "#818181" : "#999999"
    property color colorBorderSelected: colorActive
    property color colorTextHeader: isBrightVersion ? "#666666" : "#cccccc"
    property color colorScrollIndicator: colorActive
    property color colorYellow2: isBrightVersion ? "#B2A731" : "#eee230"
    property color colorError: colorRed
    property color colorWarning: colorYellow
    property color colorOk: colorGreen
    property color colorBackgroundNumber: isBrightVersion ? "#dedede" : "#363636"
    property color colorBackgroundTimer: isBrightVersion ? "#dedede" : "#363636"
    property color colorNumber: colorText
    property color colorNumberSelected: isBrightVersion ? "#028376" : "#07F9DD"
    property color colorBackgroundNumberEditing: "white"
    property color colorBackgroundTimerEditing: "white"
    property color colorNumberHighlight: isBrightVersion ? "#037A68" : "#049E89"
    property color colorTextEditing: "black"

    // Layout metrics, in pixels.
    property int marginLeftForm: 42
    property int marginRightForm: 52
    property int marginTopForm: 15
    property int marginBottomForm: 32
    property int searchWidth: 190
    property int searchHeight: 42
    property int searchPixelSize: 14
    property int textBoxWidth: 190
    property int textBoxHeight: 42
    property int textBoxPopUpHeight: 50
    property int switchWidth: 115
    property int switchHeight: 42
    property int radioInternalWidth: 20
    property int radioInternalHeight: 20
    property int radioWidth: 115
    property int radioHeight: 42
    property int headerListViewPixelSize: 17
    property int listViewPixelSize: 17
    property int listViewRowHeight: 45
    property int marginTopIcon: 21
    property int marginRightIcon: 46
    property int marginIcon: 22
    property int marginButton: 8
    property int marginLeftTitle: 118
    property int marginTopGrid: 44
    property int heightButton: 46
    property int marginRectTitle: 71
    property int marginTopTextRow1: 131
    property int marginRowDistance: 88
    property int marginColumnDistance: 240
    property int marginRadioItem: 30
    property int heightBottomButtons: 25
    // Touch areas reach this far beyond their item.
    property int marginTouchMouseArea: -10
    property int marginTopControlRow1: marginTopTextRow1 + 24
    property int marginTopControlRow2: marginTopControlRow1 + marginRowDistance
    property int marginTopControlRow3: marginTopControlRow2 + marginRowDistance
    property int marginTopControlRow4: marginTopControlRow3 + marginRowDistance
    property int marginTopTextRow2: marginTopTextRow1 + marginRowDistance
    property int marginTopTextRow3: marginTopTextRow2 + marginRowDistance
    property int marginTopTextRow4: marginTopTextRow3 + marginRowDistance
    property int marginLeftColumn1: marginLeftForm
    property int marginLeftColumn2: marginLeftColumn1 + marginColumnDistance
    property int marginLeftColumn3: marginLeftColumn2 + marginColumnDistance

    Component.onDestruction: disposed()
}
