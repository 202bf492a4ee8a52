import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The races of the race files, newest first: the operator selects one
// (arrows or touch) and recalls it (F1, Return, a double touch) or deletes
// it after a question (F2).
MenuPage {
    id: page
    objectName: "RecallRacesMenuForm"
    textF1: qsTr("Recall")
    textF2: qsTr("Delete")
    enabledF1: races.count > 0
    enabledF2: races.count > 0

    readonly property var fileModel: RacesFileSystemListModel
    readonly property var columnWidths: [250, 170, 186, 110]

    function selectedPath() {
        return races.getData(list.currentIndex, "Path")
    }
    function selectedName() {
        return races.getData(list.currentIndex, "RaceName")
    }
    function recallSelected() {
        if (list.currentIndex < 0 || list.currentIndex >= races.count)
            return
        if (application.recallRace(selectedPath()) && mainWindow() !== null)
            mainWindow().goToHome(false)
    }
    function deleteSelected() {
        if (list.currentIndex < 0 || list.currentIndex >= races.count)
            return
        var path = selectedPath()
        if (messageBox.sure(qsTr("Delete the race %1").arg(selectedName())))
            application.deleteRace(path)
        list.forceActiveFocus()
    }
    function dateText(date) {
        return date ? dateTimeUtil.displayDate(dateTimeUtil.qDateTimeToTicks(date)) : ""
    }

    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1)
            recallSelected()
        else if (event.key === Qt.Key_F2)
            deleteSelected()
    }

    RacesListsProxyModel {
        id: races
        source: page.fileModel
        sortOrder: Qt.DescendingOrder
    }

    RowHeader {
        id: header
        x: page.marginLeftForm
        y: 95
        width: 800 - 2 * page.marginLeftForm
        RowHeaderItem { width: page.columnWidths[0]; fieldName: qsTr("Race name") }
        RowHeaderItem { width: page.columnWidths[1]; fieldName: qsTr("Program") }
        RowHeaderItem { width: page.columnWidths[2]; fieldName: qsTr("Configuration") }
        RowHeaderItem { width: page.columnWidths[3]; fieldName: qsTr("Date") }
    }

    ListViewItem {
        id: list
        objectName: "raceList"
        x: header.x
        anchors.top: header.bottom
        width: header.width
        height: 6 * page.listViewRowHeight
        model: races
        focus: true
        Keys.onReturnPressed: page.recallSelected()
        Keys.onEnterPressed: page.recallSelected()

        delegate: Rectangle {
            id: row
            readonly property bool isSelected: ListView.isCurrentItem
            width: list.width
            height: page.listViewRowHeight
            color: isSelected ? page.colorRowSelected : page.colorRow
            border.color: page.colorRowBorder

            component Cell: Text {
                height: row.height
                leftPadding: 6
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: page.listViewPixelSize
                color: row.isSelected ? page.colorTextRowSelected : page.colorTextRow
            }
            Row {
                Cell { width: page.columnWidths[0]; text: model.RaceName }
                Cell { width: page.columnWidths[1]; text: utils.getProgramName(model.idProgram) || model.ProgramName }
                Cell {
                    width: page.columnWidths[2]
                    text: utils.getConfigurationName(model.idConfiguration) || model.ConfigurationName
                }
                Cell { width: page.columnWidths[3]; text: page.dateText(model.RaceDate) }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    list.currentIndex = index
                    list.forceActiveFocus()
                }
                onDoubleClicked: page.recallSelected()
            }
        }
    }

    Text {
        anchors.centerIn: list
        visible: races.count === 0
        text: qsTr("No races")
        color: page.colorText
        font.pixelSize: 20
    }
}
