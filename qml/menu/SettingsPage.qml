import QtQuick 2.15
import QtQuick.Controls 2.15
import corvantis.Qiv3 1.0
import "../customcontrols"
import "../styles"

// A page that edits a list of settings: the deriving page describes them as
// records in listSettings and calls fillGrid(); every accepted change comes
// back through settingChanged.
SettingsPageForm {
    id: settingsPage

    property int horizontalSpacing: marginColumnDistance
    property int verticalSpacing: marginRowDistance
    property bool inLoadSettings: false
    // The controls of the settings, in the order of listSettings.
    property var controls: []

    gridPage: gridPageComponent

    function mainWindow() {
        return mainForm
    }
    function stackView() {
        return settingsPage.StackView.view
    }
    function showError(text) {
        if (utils !== null)
            utils.showInfoMessage(text, 3000, "#d12f2f")
    }
    function settingsPerPage() {
        return maxColumns * maxRows
    }

    function fillGrid() {
        inLoadSettings = true
        controls = []
        settingsModel.clear()
        for (var i = 0; i < listSettings.length; ++i) {
            var record = listSettings[i]
            settingsModel.append({ id: String(record.id), title: String(record.title || ""),
                                   group: String(record.group || ""), description: String(record.description || ""),
                                   type: String(record.type || ""), isDisabled: record.isDisabled === true,
                                   reloadOnChange: record.reloadOnChange === true })
        }
        var pages = Math.ceil(listSettings.length / settingsPerPage())
        pageCount = 0
        pageCount = pages
        initializing = false
        inLoadSettings = false
    }

    function getComponent(type) {
        switch (type) {
        case "number": return numberComponent
        case "list": return listComponent
        case "bool": return boolComponent
        case "text": return textComponent
        case "point": return pointComponent
        case "time": return timeComponent
        case "date": return dateComponent
        }
        return labelComponent
    }

    function registerControl(index, control) {
        var list = controls
        list[index] = control
        controls = list
    }
    function controlOf(id) {
        for (var i = 0; i < listSettings.length; ++i)
            if (String(listSettings[i].id) === id)
                return controls[i] || null
        return null
    }
    function focusSetting(index) {
        if (index < 0 || index >= listSettings.length)
            return
        view.setCurrentIndex(Math.floor(index / settingsPerPage()))
        var control = controls[index]
        if (control)
            control.forceActiveFocus()
    }
    function settingFocused(index) {
        var description = String(listSettings[index].description || "")
        txtDescription.text = description
        descriptionChanged(description)
    }
    function reportChange(index, value, text) {
        var record = listSettings[index]
        record.value = value
        settingChanged(String(record.id), value, text)
        if (record.reloadOnChange === true)
            reloadKeepingFocus(String(record.id))
    }
    // A page rebuilt by a change keeps the keys' place on the changed
    // setting, wherever the new page lays it out.
    function reloadKeepingFocus(id) {
        reloadSettings()
        for (var i = 0; i < listSettings.length; ++i)
            if (String(listSettings[i].id) === id)
                focusSetting(i)
    }
    function goToPrevious() {
        var view = stackView()
        if (!view || view.depth <= 1)
            return
        popping()
        view.pop()
    }
    // Keys every control shares: Up and Down walk the settings, Menu and Mic
    // go to the main window.
    function sharedKey(index, event) {
        switch (event.key) {
        case Qt.Key_Up:
            focusSetting(index - 1)
            return true
        case Qt.Key_Down:
            focusSetting(index + 1)
            return true
        case Qiv3Enum.QKEY_MENU:
            if (mainWindow() !== null)
                mainWindow().menuPressed()
            return true
        case Qiv3Enum.QKEY_MIC:
            if (mainWindow() !== null)
                mainWindow().micPressed()
            return true
        }
        return false
    }
    function pageKeyPressed(event) {
        if (event.key === Qt.Key_Escape) {
            goToPrevious()
            return true
        }
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
            focusSetting(0)
            return true
        }
        return sharedKey(-1, event)
    }

    onBackButtonClicked: goToPrevious()
    Connections {
        target: settingsPage.topRect
        function onBackClicked() { settingsPage.backButtonClicked() }
    }
    Connections {
        target: application
        ignoreUnknownSignals: true
        function onCurrentLanguageChanged() {
            settingsPage.formMenuTitle = qsTr("Settings")
        }
    }

    Component {
        id: gridPageComponent
        Item {
            id: gridPage
            property int pageIndex: index
            Repeater {
                model: Math.max(0, Math.min(settingsPage.settingsPerPage(),
                                            settingsPage.listSettings.length
                                            - gridPage.pageIndex * settingsPage.settingsPerPage()))
                Item {
                    id: cell
                    property int settingIndex: gridPage.pageIndex * settingsPage.settingsPerPage() + index
                    property var setting: settingsPage.listSettings[settingIndex] || ({})
                    property int column: index % settingsPage.maxColumns
                    property int row: Math.floor(index / settingsPage.maxColumns)
                    x: settingsPage.marginLeftColumn1 + column * settingsPage.horizontalSpacing
                    y: settingsPage.marginTopTextRow1 + row * settingsPage.verticalSpacing
                    width: settingsPage.textBoxWidth
                    height: settingsPage.verticalSpacing

                    Text {
                        id: label
                        width: parent.width
                        text: cell.setting.title
                        color: settingsPage.colorText
                        font.pixelSize: 17
                        elide: Text.ElideRight
                    }
                    Loader {
                        id: loader
                        property var setting: cell.setting
                        property int settingIndex: cell.settingIndex
                        y: 24
                        width: settingsPage.textBoxWidth
                        height: settingsPage.textBoxHeight
                        sourceComponent: settingsPage.getComponent(cell.setting.type)
                        onLoaded: {
                            item.objectName = String(cell.setting.id)
                            settingsPage.registerControl(cell.settingIndex, item)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: numberComponent
        TextFieldItem {
            id: field
            property var setting: parent && parent.setting ? parent.setting : ({})
            property int settingIndex: parent ? parent.settingIndex : 0
            property string oldText: ""
            property bool isActive: false
            property bool isAllowEmpty: setting.allowEmpty === true
            enabled: setting.isDisabled !== true
            readOnly: setting.isDisabled === true
            font.pixelSize: 22
            inputMethodHints: Qt.ImhDigitsOnly
            validator: IntValidator {
                bottom: field.setting.min !== undefined ? field.setting.min : -2147483647
                top: field.setting.max !== undefined ? field.setting.max : 2147483647
            }
            // Takes the typed number, or puts the old one back when it is
            // not a number or out of bounds.
            function commit() {
                var typed = text.trim()
                if (typed === "" && isAllowEmpty) {
                    if (oldText !== "") {
                        oldText = ""
                        settingsPage.reportChange(settingIndex, Qiv3Enum.QEMPTY_DATA, "")
                    }
                    return
                }
                var value = Number(typed)
                var valid = typed !== "" && /^-?\d+$/.test(typed)
                        && (setting.min === undefined || value >= setting.min)
                        && (setting.max === undefined || value <= setting.max)
                if (!valid) {
                    text = oldText
                    return
                }
                text = String(value)
                if (text !== oldText) {
                    oldText = text
                    settingsPage.reportChange(settingIndex, value, text)
                }
            }
            onEditingFinished: commit()
            onActiveFocusChanged: {
                isActive = activeFocus
                if (activeFocus)
                    settingsPage.settingFocused(settingIndex)
                else
                    commit()
            }
            Keys.onPressed: {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    commit()
                    event.accepted = true
                    return
                }
                event.accepted = settingsPage.sharedKey(settingIndex, event)
            }
            Component.onCompleted: {
                var value = setting.value
                text = value === undefined || value === null || value === Qiv3Enum.QEMPTY_DATA ? "" : String(value)
                oldText = text
            }
        }
    }

    Component {
        id: boolComponent
        SwitchItem {
            id: switchItem
            property var setting: parent && parent.setting ? parent.setting : ({})
            property int settingIndex: parent ? parent.settingIndex : 0
            property bool completed: false
            width: settingsPage.switchWidth
            height: settingsPage.switchHeight
            onString: qsTr("Yes")
            offString: qsTr("No")
            enabled: setting.isDisabled !== true
            checked: setting.value === true
            activeFocusOnTab: true
            onCheckedChanged: {
                if (completed && !settingsPage.inLoadSettings)
                    settingsPage.reportChange(settingIndex, checked, checked ? onString : offString)
            }
            onActiveFocusChanged: {
                if (activeFocus)
                    settingsPage.settingFocused(settingIndex)
            }
            Keys.onPressed: {
                switch (event.key) {
                case Qt.Key_Left:
                case Qt.Key_Right:
                case Qt.Key_Return:
                case Qt.Key_Enter:
                case Qt.Key_Space:
                    toggle()
                    event.accepted = true
                    return
                }
                event.accepted = settingsPage.sharedKey(settingIndex, event)
            }
            Component.onCompleted: completed = true
        }
    }

    Component {
        id: listComponent
        ComboBoxItem {
            id: combo
            property var setting: parent && parent.setting ? parent.setting : ({})
            property int settingIndex: parent ? parent.settingIndex : 0
            property bool completedList: false
            enabled: setting.isDisabled !== true
            model: setting.listModel
            textRole: "text"
            leftPadding: 4
            handleKeyUpDown: false
            function element(i) {
                if (!model || i < 0)
                    return null
                return model.get !== undefined ? model.get(i) : model[i]
            }
            function elementCount() {
                if (!model)
                    return 0
                return model.count !== undefined ? model.count : model.length
            }
            function indexOfValue(value) {
                for (var i = 0; i < elementCount(); ++i)
                    if (element(i).value === value)
                        return i
                return -1
            }
            onCurrentIndexChanged: {
                if (!completedList || settingsPage.inLoadSettings || currentIndex < 0)
                    return
                var chosen = element(currentIndex)
                settingsPage.reportChange(settingIndex, chosen.value, chosen.text)
            }
            onActiveFocusChanged: {
                if (activeFocus)
                    settingsPage.settingFocused(settingIndex)
            }
            Keys.onPressed: event.accepted = !listOpen && settingsPage.sharedKey(settingIndex, event)
            Component.onCompleted: {
                currentIndex = indexOfValue(setting.value)
                completedList = true
            }
        }
    }

    Component {
        id: textComponent
        TextFieldItem {
            id: textField
            property var setting: parent && parent.setting ? parent.setting : ({})
            property int settingIndex: parent ? parent.settingIndex : 0
            enabled: setting.isDisabled !== true
            font.pixelSize: 20
            handleEscape: true
            handleReturn: true
            onEditingFinished: {
                if (text !== oldTextField || text !== String(setting.value)) {
                    oldTextField = text
                    settingsPage.reportChange(settingIndex, text, text)
                }
            }
            onActiveFocusChanged: {
                if (activeFocus)
                    settingsPage.settingFocused(settingIndex)
            }
            Keys.onPressed: event.accepted = settingsPage.sharedKey(settingIndex, event)
            Component.onCompleted: {
                text = setting.value === undefined ? "" : String(setting.value)
                oldTextField = text
            }
        }
    }

    Component {
        id: pointComponent
        TextFieldItem {
            id: pointField
            property var setting: parent && parent.setting ? parent.setting : ({})
            property int settingIndex: parent ? parent.settingIndex : 0
            enabled: setting.isDisabled !== true
            font.pixelSize: 22
            inputMask: dateTimeUtil.getPointMask()
            inputMethodHints: Qt.ImhDigitsOnly
            handleEscape: true
            function updateValueOnEnter() {
                var value = parseFloat(text.replace(/\s/g, ""))
                if (isNaN(value)) {
                    text = oldTextField
                    return
                }
                oldTextField = text
                settingsPage.reportChange(settingIndex, value, text)
            }
            Keys.onPressed: {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    updateValueOnEnter()
                    event.accepted = true
                    return
                }
                event.accepted = settingsPage.sharedKey(settingIndex, event)
            }
            onActiveFocusChanged: {
                if (activeFocus)
                    settingsPage.settingFocused(settingIndex)
            }
            Component.onCompleted: {
                text = dateTimeUtil.displayPenaltyNoTrimmed(Number(setting.value || 0))
                oldTextField = text
            }
        }
    }

    Component {
        id: timeComponent
        TimeDateField {
            kind: "time"
            setting: parent && parent.setting ? parent.setting : ({})
            settingIndex: parent ? parent.settingIndex : 0
        }
    }
    Component {
        id: dateComponent
        TimeDateField {
            kind: "date"
            setting: parent && parent.setting ? parent.setting : ({})
            settingIndex: parent ? parent.settingIndex : 0
        }
    }

    // A time or date entry: masked digits, validated on Enter or Return and
    // on leaving, turned into ticks.
    component TimeDateField: TextFieldItem {
        id: timeField
        property string kind: "time"
        property var setting: null
        property int settingIndex: 0
        readonly property bool isTime: kind === "time"
        enabled: setting !== null && setting.isDisabled !== true
        font.pixelSize: 22
        inputMethodHints: Qt.ImhDigitsOnly
        inputMask: isTime ? dateTimeUtil.getTimeMask() : dateTimeUtil.getDateMask()
        handleEscape: true
        function isValidText() {
            return isTime ? dateTimeUtil.checkTime(text) : dateTimeUtil.checkDate(text)
        }
        function accept() {
            if (text === oldTextField)
                return true
            if (!isValidText()) {
                settingsPage.showError(isTime ? qsTr("Error in inserting time") : qsTr("Error in inserting date"))
                text = oldTextField
                return false
            }
            var ticks = isTime ? dateTimeUtil.stringToTimeWithPointQML(text) : dateTimeUtil.stringToDateWithPointQML(text)
            oldTextField = text
            settingsPage.reportChange(settingIndex, ticks, text)
            return true
        }
        Keys.onPressed: {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                accept()
                event.accepted = true
                return
            }
            event.accepted = settingsPage.sharedKey(settingIndex, event)
        }
        onActiveFocusChanged: {
            if (activeFocus)
                settingsPage.settingFocused(settingIndex)
            else
                accept()
        }
        Component.onCompleted: {
            if (setting === null)
                return
            text = isTime ? dateTimeUtil.displayTime(Number(setting.value || 0))
                          : dateTimeUtil.displayDate(Number(setting.value || 0))
            oldTextField = text
        }
    }

    Component {
        id: labelComponent
        Label {
            id: valueLabel
            property var setting: parent && parent.setting ? parent.setting : ({})
            property int settingIndex: parent ? parent.settingIndex : 0
            padding: 6
            text: setting.value === undefined ? "" : String(setting.value)
            color: "white"
            font.pixelSize: 20
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            activeFocusOnTab: true
            background: TextFieldBackgroundStyle {}
            onActiveFocusChanged: {
                if (activeFocus)
                    settingsPage.settingFocused(settingIndex)
            }
            Keys.onPressed: {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    settingsPage.enterComponent(String(setting.id))
                    event.accepted = true
                    return
                }
                event.accepted = settingsPage.sharedKey(settingIndex, event)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    valueLabel.forceActiveFocus()
                    settingsPage.enterComponent(String(valueLabel.setting.id))
                }
            }
        }
    }
}
