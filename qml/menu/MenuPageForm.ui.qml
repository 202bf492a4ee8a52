import QtQuick 2.15
import QtQuick.Controls 2.15
import "../customcontrols"

AppStackItem {
    id: formMenu

    property bool initializing: true
    property string pageSource: ""
    property var menuModel: null
    property int iconForPage: 8
    property string formTitle: ""
    property string formMenuTitle: ""
    property var formParam: null
    property bool backIconVisible: true
    property bool isVertical: false
    property int buttonPixelSizeHorizontal: isVertical ? 18 : 16
    property int buttonPixelSizeVertical: 18
    // The menu's entries, page by page, and the highlighted one.
    property var entries: []
    property int pageCount: Math.ceil(entries.length / iconForPage)
    property int currentEntry: 0
    property string pageTitle: formTitle

    property alias formMenu: formMenu
    property alias pageLoader: pageLoader
    property alias swipeViewRepeater: swipeViewRepeater
    property alias view: view
    property alias topRect: topRect
    property alias backIcon: topRect.backIcon
    property alias rectTitle: topRect.rectTitle
    property alias btnBack: btnBack
    property alias btnNext: btnNext
    property alias bottomRect: bottomRect
    property alias versionText: versionText

    signal buttonClicked(string name, string pageTitle, string pageMenuTitle, string page, var form, string source,
                         string back, var param, var isSyncVisible, var isTestHwVisible, var isSettingsVisible,
                         var isSyncSelected, var isTestHwSelected, var isSettingsSelected)
    signal backButtonClicked()

    Loader {
        id: pageLoader
        source: formMenu.pageSource
    }

    PageTopBand {
        id: topRect
        form: formMenu
        title: formMenu.pageTitle
        menuTitle: formMenu.formMenuTitle
        backIconVisible: formMenu.backIconVisible
    }

    SwipeViewItem {
        id: view
        objectName: "view"
        y: topRect.height
        width: 800
        height: formMenu.height - topRect.height - bottomRect.height
        interactive: formMenu.pageCount > 1

        Repeater {
            id: swipeViewRepeater
            model: formMenu.pageCount
            Item {
                id: swipePage
                property int pageIndex: index
                Grid {
                    x: formMenu.isVertical ? 112 : 40
                    y: formMenu.isVertical ? 10 : 6
                    columns: formMenu.isVertical ? 2 : 4
                    columnSpacing: formMenu.isVertical ? 10 : 30
                    rowSpacing: formMenu.isVertical ? 20 : 10
                    flow: formMenu.isVertical ? Grid.TopToBottom : Grid.LeftToRight
                    rows: formMenu.isVertical ? 4 : 2
                    Repeater {
                        model: formMenu.entries.slice(swipePage.pageIndex * formMenu.iconForPage,
                                                      (swipePage.pageIndex + 1) * formMenu.iconForPage)
                        IconButton {
                            objectName: "icon_" + modelData.name
                            property int entryIndex: swipePage.pageIndex * formMenu.iconForPage + index
                            width: formMenu.isVertical ? 300 : 159
                            height: formMenu.isVertical ? 40 : 130
                            isVertical: formMenu.isVertical
                            visible: !modelData.isEmpty
                            enabled: modelData.isEnabled
                            icon: modelData.image
                            text: modelData.text
                            initials: modelData.initials
                            pixelSize: formMenu.isVertical ? formMenu.buttonPixelSizeVertical
                                                           : formMenu.buttonPixelSizeHorizontal
                            forecolor: formMenu.colorText
                            frameColor: formMenu.currentEntry === entryIndex && formMenu.activeFocus
                                        ? formMenu.colorTextSelected : formMenu.colorActive
                            onClickedEvent: formMenu.chooseEntry(entryIndex)
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: bottomRect
        anchors.bottom: parent.bottom
        anchors.bottomMargin: formMenu.bottomButtonsVisible ? formMenu.heightBottomButtons : 0
        width: 800
        height: 80
        color: "transparent"

        ViewPageIndicator {
            anchors.centerIn: parent
            width: 240
            height: 12
            count: formMenu.pageCount
            currentIndex: view.currentIndex
            colorSelected: formMenu.colorActive
            visible: formMenu.pageCount > 1
        }
        CommandButton {
            id: btnBack
            objectName: "btnBack"
            x: formMenu.marginLeftForm
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Back")
            isIconOnLeft: true
            isIconRotated: true
            colorEnabled: formMenu.colorActive
            visible: formMenu.pageCount > 1
            enabled: view.currentIndex > 0
            onButtonClicked: view.setCurrentIndex(view.currentIndex - 1)
        }
        CommandButton {
            id: btnNext
            objectName: "btnNext"
            anchors.right: parent.right
            anchors.rightMargin: formMenu.marginRightForm
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Next")
            colorEnabled: formMenu.colorActive
            visible: formMenu.pageCount > 1
            enabled: view.currentIndex < formMenu.pageCount - 1
            onButtonClicked: view.setCurrentIndex(view.currentIndex + 1)
        }
    }

    Text {
        id: versionText
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.rightMargin: 6
        visible: !formMenu.bottomButtonsVisible
        height: 12
        font.pixelSize: 12
        color: formMenu.colorMenuTitle
        // Script code of a .ui.qml file translates in the context "MenuPageForm",
        // not "MenuPageForm.ui" as lupdate and the plain qsTr bindings do.
        text: qsTranslate("MenuPageForm.ui", "Version") + " " + (application ? application.getVersionNumber() : "")
    }
}
