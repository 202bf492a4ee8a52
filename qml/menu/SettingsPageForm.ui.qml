import QtQuick 2.15
import QtQuick.Controls 2.15
import "../customcontrols"

AppStackItem {
    id: formSettingsPage

    property bool initializing: true
    property int initialMaxColumns: 3
    property int initialMaxRows: 3
    property int maxColumns: Math.max(1, Math.min(initialMaxColumns,
                                      Math.floor((800 - marginLeftColumn1) / marginColumnDistance)))
    property int maxRows: Math.max(1, Math.min(initialMaxRows,
                                   Math.floor((height - marginTopTextRow1 - bottomRect.height + marginRowDistance
                                               - textBoxHeight - 24) / marginRowDistance)))
    property bool backIconVisible: true
    property string formTitle: ""
    property string formMenuTitle: qsTr("Settings")
    property var formParam: null
    property bool isVertical: false
    property ListModel settingsModel: ListModel { dynamicRoles: true }
    property var listSettings: []
    property int pageCount: 0
    // The page of the settings grid; the settings page supplies it.
    property Component gridPage: null

    property alias swipeViewRepeater: swipeViewRepeater
    property alias view: view
    property alias btnConfirm: btnConfirm
    property alias btnBack: btnBack
    property alias btnNext: btnNext
    property alias topRect: topRect
    property alias bottomRect: bottomRect
    property alias backIcon: topRect.backIcon
    property alias formSettingsPage: formSettingsPage
    property alias txtTitle: topRect.title
    property alias iconDescription: iconDescription
    property alias txtDescription: txtDescription

    signal backButtonClicked()
    signal reloadSettings()
    signal settingChanged(string id, var value, var text)
    signal descriptionChanged(string description)
    signal enterComponent(string id)
    signal confirmData()
    signal viewCurrentIndexChanged()

    PageTopBand {
        id: topRect
        // Above the grid, which takes every press for its swipe once it has
        // several pages.
        z: 1
        form: formSettingsPage
        title: formSettingsPage.formTitle
        menuTitle: formSettingsPage.formMenuTitle
        backIconVisible: formSettingsPage.backIconVisible
    }

    Image {
        id: iconDescription
        x: formSettingsPage.marginLeftForm
        y: topRect.height + 4
        width: 24
        height: 24
        visible: txtDescription.text !== ""
        source: "../resources/info_icon.png"
    }
    Text {
        id: txtDescription
        objectName: "txtDescription"
        x: iconDescription.x + 32
        y: topRect.height + 4
        width: 800 - x - formSettingsPage.marginRightForm
        height: 24
        color: formSettingsPage.colorText
        font.pixelSize: 16
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    SwipeViewItem {
        id: view
        objectName: "view"
        y: 0
        width: 800
        height: formSettingsPage.height - bottomRect.height
        interactive: formSettingsPage.pageCount > 1
        onCurrentIndexChanged: formSettingsPage.viewCurrentIndexChanged()

        Repeater {
            id: swipeViewRepeater
            model: formSettingsPage.pageCount
            delegate: formSettingsPage.gridPage
        }
    }

    Rectangle {
        id: bottomRect
        anchors.bottom: parent.bottom
        anchors.bottomMargin: formSettingsPage.bottomButtonsVisible ? formSettingsPage.heightBottomButtons : 0
        width: 800
        height: 80
        color: "transparent"

        ViewPageIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 2
            width: 240
            height: 12
            count: formSettingsPage.pageCount
            currentIndex: view.currentIndex
            colorSelected: formSettingsPage.colorActive
            visible: formSettingsPage.pageCount > 1
        }
        CommandButton {
            id: btnBack
            objectName: "btnBack"
            x: formSettingsPage.marginLeftForm
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Back")
            isIconOnLeft: true
            isIconRotated: true
            colorEnabled: formSettingsPage.colorActive
            visible: formSettingsPage.pageCount > 1
            enabled: view.currentIndex > 0
            onButtonClicked: view.setCurrentIndex(view.currentIndex - 1)
        }
        CommandButton {
            id: btnConfirm
            objectName: "btnConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            text: qsTr("Confirm")
            icon: "../resources/confirm_gr2.png"
            iconDisabled: "../resources/confirm_gr2_tr.png"
            colorEnabled: "#2fda98"
            colorDisabled: "#1e533f"
            visible: false
            enabled: false
            onButtonClicked: formSettingsPage.confirmData()
        }
        CommandButton {
            id: btnNext
            objectName: "btnNext"
            anchors.right: parent.right
            anchors.rightMargin: formSettingsPage.marginRightForm
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Next")
            colorEnabled: formSettingsPage.colorActive
            visible: formSettingsPage.pageCount > 1
            enabled: view.currentIndex < formSettingsPage.pageCount - 1
            onButtonClicked: view.setCurrentIndex(view.currentIndex + 1)
        }
    }
}
