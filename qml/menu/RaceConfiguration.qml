import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The configurations of the program in formParam: the operator selects one
// (arrows or touch) and goes on to the race data (F5, Return, a double
// touch). For a new race, leaving backwards gives its creation up.
MenuPage {
    id: page
    objectName: "RaceConfigurationForm"
    textF5: qsTr("Next")
    enabledF5: configurations.length > 0

    property bool isNewRace: false
    property var configurations: []

    function configurationName(configuration) {
        return utils.getConfigurationName(configuration.idConfiguration) || configuration.ConfigurationName
    }
    function chooseSelected() {
        var configuration = configurations[list.currentIndex]
        if (configuration === undefined)
            return
        var properties = pageProperties("RaceDataForm", qsTr("INSERT THE RACE DATA"), configurationName(configuration),
                                        isFormSyncVisible, isFormTestHwVisible, isFormSettingsVisible,
                                        isFormSyncSelected, isFormTestHwSelected, isFormSettingsSelected, formParam)
        properties.isNewRace = isNewRace
        properties.idConfiguration = configuration.idConfiguration
        pushPage(Qt.resolvedUrl("RaceData.qml"), properties)
    }

    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F5)
            chooseSelected()
    }
    onPopping: {
        if (isNewRace)
            application.abandonNewRace()
    }

    ListViewItem {
        id: list
        objectName: "configurationList"
        x: 200
        y: 100
        width: 400
        height: 6 * page.listViewRowHeight
        model: page.configurations
        focus: true
        Keys.onReturnPressed: page.chooseSelected()
        Keys.onEnterPressed: page.chooseSelected()

        delegate: Rectangle {
            readonly property bool isSelected: ListView.isCurrentItem
            width: list.width
            height: page.listViewRowHeight
            color: isSelected ? page.colorRowSelected : page.colorRow
            border.color: page.colorRowBorder

            Text {
                anchors.fill: parent
                leftPadding: 10
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: page.listViewPixelSize
                color: parent.isSelected ? page.colorTextRowSelected : page.colorTextRow
                text: page.configurationName(modelData)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    list.currentIndex = index
                    list.forceActiveFocus()
                }
                onDoubleClicked: page.chooseSelected()
            }
        }
    }

    Component.onCompleted: {
        if (application && formParam)
            configurations = application.getProgramConfigurations(String(formParam))
    }
}
