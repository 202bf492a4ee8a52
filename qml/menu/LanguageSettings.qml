import QtQuick 2.15
import "../customcontrols"

// The language of the user interface: one radio item per language whose
// translation is available; Confirm stores the choice.
SettingsPage {
    id: languagePage
    formTitle: qsTr("Language Settings")

    property string chosenLanguage: application ? application.currentLanguage : ""
    property ListModel languageModel: ListModel {}

    function buildLanguages() {
        languageModel.clear()
        languageModel.append({ language: "en_EN", title: "English" })
        languageModel.append({ language: "it_IT", title: "Italiano" })
        languageModel.append({ language: "de_DE", title: "Deutsch" })
        languageModel.append({ language: "es_ES", title: "Espa\u00f1ol" })
        if (application && application.existTranslationFile("QivPro_zh_CN.qm"))
            languageModel.append({ language: "zh_CN", title: "\u4e2d\u6587" })
        if (application && application.existTranslationFile("QivPro_fr_FR.qm"))
            languageModel.append({ language: "fr_FR", title: "Fran\u00e7ais" })
        var list = []
        for (var i = 0; i < languageModel.count; ++i) {
            var element = languageModel.get(i)
            list.push({ id: element.language, title: "", value: element.language === chosenLanguage,
                        type: "language", description: element.title })
        }
        listSettings = list
        fillGrid()
    }

    function getComponent(type) {
        return type === "language" ? radioComponent : labelComponent
    }

    Component {
        id: radioComponent
        RadioItem {
            property var setting: parent && parent.setting ? parent.setting : ({})
            property int settingIndex: parent ? parent.settingIndex : 0
            text: setting.description !== undefined ? setting.description : ""
            checked: setting.id === languagePage.chosenLanguage
            onClicked: languagePage.chosenLanguage = setting.id
            onActiveFocusChanged: if (activeFocus) languagePage.settingFocused(settingIndex)
            Keys.onPressed: {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    languagePage.chosenLanguage = setting.id
                    event.accepted = true
                    return
                }
                event.accepted = languagePage.sharedKey(settingIndex, event)
            }
        }
    }

    onConfirmData: {
        if (application && chosenLanguage !== "")
            application.currentLanguage = chosenLanguage
        goToPrevious()
    }

    Component.onCompleted: {
        btnConfirm.visible = true
        btnConfirm.enabled = true
        buildLanguages()
    }
}
