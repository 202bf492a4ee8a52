import QtQuick 2.15
import "../customcontrols"

// Adds or subtracts two times and dates.
MenuPage {
    id: page
    objectName: "Calculator"

    function execute() {
        var fields = [[timeA, true], [dateA, false], [timeB, true], [dateB, false]]
        for (var i = 0; i < fields.length; ++i) {
            var field = fields[i][0]
            var valid = fields[i][1] ? dateTimeUtil.checkTime(field.text) : field.text.trim() === ""
                                                                            || !isNaN(Number(field.text))
            if (!valid) {
                utils.showInfoMessage(qsTr("Error in inserting time"), 3000, "#d12f2f")
                field.forceActiveFocus()
                return
            }
        }
        var sign = comboSign.currentIndex === 0 ? 1 : -1
        resultTime.text = dateTimeUtil.resultTime(sign, timeA.text, dateA.text, timeB.text, dateB.text)
        resultDate.text = dateTimeUtil.resultDate(sign, timeA.text, dateA.text, timeB.text, dateB.text)
    }

    component Labelled: Column {
        property alias label: caption.text
        property alias field: input
        spacing: 4
        Text { id: caption; color: page.colorText; font.pixelSize: 16 }
        TextFieldItem { id: input; width: 220; inputMethodHints: Qt.ImhDigitsOnly }
    }

    Grid {
        x: page.marginLeftForm
        y: 95
        columns: 3
        columnSpacing: 20
        rowSpacing: 10
        Labelled { id: tA; label: qsTr("Time") + " A (HH:MM:SS.DCMd)"; field.inputMask: dateTimeUtil.getTimeMask() }
        Labelled { id: dA; label: qsTr("Date") + " A (dd)" }
        Column {
            spacing: 4
            Text { text: "+ / -"; color: page.colorText; font.pixelSize: 16 }
            ComboBoxItem { id: comboSign; width: 100; model: ["+", "-"] }
        }
        Labelled { id: tB; label: qsTr("Time") + " B (HH:MM:SS.DCMd)"; field.inputMask: dateTimeUtil.getTimeMask() }
        Labelled { id: dB; label: qsTr("Date") + " B (dd)" }
        CommandButton {
            text: qsTr("Execute")
            icon: "../resources/confirm.png"
            colorEnabled: page.colorActive
            onButtonClicked: page.execute()
        }
        Labelled { id: rT; label: qsTr("Result time"); field.readOnly: true }
        Labelled { id: rD; label: qsTr("Result date"); field.readOnly: true }
    }
    property alias timeA: tA.field
    property alias dateA: dA.field
    property alias timeB: tB.field
    property alias dateB: dB.field
    property alias resultTime: rT.field
    property alias resultDate: rD.field
}
