import QtQuick 2.15

// The top band shared by the menu and settings pages: the back icon, the
// breadcrumb of menu titles, the page title and the three corner icons.
Item {
    id: band
    property BaseForm form: null
    property string title: ""
    property string menuTitle: ""
    property bool backIconVisible: true
    property alias backIcon: backIcon
    property alias rectTitle: rectTitle
    property alias iconSync: iconSync
    property alias iconTestHW: iconTestHW
    property alias iconSettings: iconSettings

    signal backClicked()
    signal syncClicked()
    signal testHwClicked()
    signal settingsClicked()

    width: 800
    height: 90

    function sectionName() {
        if (!form)
            return ""
        if (form.isFormSyncSelected === true)
            return "sync"
        if (form.isFormTestHwSelected === true)
            return "test"
        if (form.isFormSettingsSelected === true)
            return "settings"
        return ""
    }
    function backIconSource() {
        var section = sectionName()
        return section === "" ? "../resources/freccia_indietro.png" : "../resources/freccia_indietro_" + section + ".png"
    }
    function arrowPicture() {
        var names = { sync: "red", test: "or", settings: "gr" }
        var section = sectionName()
        return "qrc:/resources/freccia_menu_" + (section === "" ? "yl" : names[section]) + ".png"
    }
    function styledMenuTitle() {
        if (menuTitle === "")
            return ""
        return "<img src=\"" + arrowPicture() + "\" height=\"30\" align=\"middle\"> " + menuTitle
    }

    Image {
        id: backIcon
        objectName: "backIcon"
        x: 20
        y: 14
        width: 46
        height: 46
        visible: band.backIconVisible
        source: band.backIconSource()
        MouseArea {
            anchors.fill: parent
            anchors.margins: -10
            onClicked: band.backClicked()
        }
    }
    Text {
        id: menuTitleText
        objectName: "menuTitle"
        x: band.form ? band.form.marginLeftTitle : 118
        y: 4
        width: 520
        height: 34
        textFormat: Text.StyledText
        text: band.styledMenuTitle()
        color: band.form ? band.form.colorMenuTitle : "#949494"
        font.pixelSize: 16
        elide: Text.ElideLeft
        verticalAlignment: Text.AlignVCenter
    }
    Text {
        id: titleText
        objectName: "title"
        x: band.form ? band.form.marginLeftTitle : 118
        y: 38
        width: 520
        text: band.title
        color: band.form ? band.form.colorTitle : "white"
        font.pixelSize: 22
        font.bold: true
        elide: Text.ElideRight
    }
    Rectangle {
        id: rectTitle
        x: band.form ? band.form.marginLeftTitle : 118
        y: 70
        width: 113
        height: 3
        color: band.form ? band.form.colorActive : "#eee230"
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 20
        y: 14
        spacing: 14
        CornerIcon {
            id: iconSync
            objectName: "iconSync"
            visible: band.form !== null && band.form.isFormSyncVisible === true
            source: band.sectionName() === "sync" ? "../resources/syncCOL.png" : "../resources/sync.png"
            onClicked: band.syncClicked()
        }
        CornerIcon {
            id: iconTestHW
            objectName: "iconTestHW"
            visible: band.form !== null && band.form.isFormTestHwVisible === true
            source: band.sectionName() === "test" ? "../resources/testCOL.png" : "../resources/test.png"
            onClicked: band.testHwClicked()
        }
        CornerIcon {
            id: iconSettings
            objectName: "iconSettings"
            visible: band.form !== null && band.form.isFormSettingsVisible === true
            source: band.sectionName() === "settings" ? "../resources/settingsCOL.png" : "../resources/settings.png"
            onClicked: band.settingsClicked()
        }
    }

    component CornerIcon: Image {
        signal clicked()
        width: 36
        height: 36
        MouseArea {
            anchors.fill: parent
            anchors.margins: -6
            onClicked: parent.clicked()
        }
    }
}
