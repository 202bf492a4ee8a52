import QtQuick 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"

// The version type of the device; Confirm stores the choice.
SettingsPage {
    id: versionPage
    formTitle: qsTr("Version Type")

    property int chosenType: application ? application.versionType
                                                                                : Qiv3Enum.STANDARD_VERSION
    property ListModel versionTypeModel: ListModel {}

    function getComponent(type) {
        return radioComponent
    }

    Component {
        id: radioComponent
        RadioItem {
            property var setting: parent && parent.setting ? parent.setting : ({})
            text: setting.description !== undefined ? setting.description : ""
            checked: setting.value === versionPage.chosenType
            onClicked: versionPage.chosenType = setting.value
        }
    }

    onConfirmData: {
        if (application)
            application.versionType = chosenType
        goToPrevious()
    }

    Component.onCompleted: {
        versionTypeModel.append({ text: qsTr("Standard"), value: Qiv3Enum.STANDARD_VERSION })
        versionTypeModel.append({ text: qsTr("Varnok"), value: Qiv3Enum.VARNOK_VERSION })
        var list = []
        for (var i = 0; i < versionTypeModel.count; ++i)
            list.push({ id: "version" + i, title: "", type: "version", value: versionTypeModel.get(i).value,
                        description: versionTypeModel.get(i).text })
        listSettings = list
        btnConfirm.visible = true
        btnConfirm.enabled = true
        fillGrid()
    }
}
