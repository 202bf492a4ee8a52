import QtQuick 2.15
import "../customcontrols"

AppStackItem {
    id: form
    anchors.fill: parent
    color: "transparent"
    visible: false
    bottomButtonsVisible: true

    property alias backdrop: backdrop
    property alias headerLabel: headerLabel
    property alias textField: textField
    property alias textData: textData
    property alias choiceList: choiceList

    signal choiceClicked(int index)
    // The choices offered to pick from: [{ key, name }].
    property var choices: []
    readonly property int choiceRowHeight: 30
    readonly property int shownChoices: Math.min(choices.length, 5)

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: form.colorBackgroundMessageBox
        opacity: 0.5
    }

    Rectangle {
        id: band
        width: parent.width
        height: 160 + (form.shownChoices > 0 ? form.shownChoices * form.choiceRowHeight + 10 : 0)
        anchors.verticalCenter: parent.verticalCenter
        color: form.colorMessageBox

        Column {
            anchors.centerIn: parent
            spacing: 10

            Text {
                id: headerLabel
                width: 760
                height: 36
                color: form.colorText
                font.pixelSize: 26
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            TextFieldItem {
                id: textField
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                height: 40
                font.pixelSize: 26
                reversed: true
                focus: true
                selectAllWhenFocused: true
                signal keyPressed(var event)
                Keys.onPressed: keyPressed(event)
            }
            Text {
                id: textData
                width: 760
                height: 26
                color: form.colorText
                font.pixelSize: 18
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
            ListView {
                id: choiceList
                objectName: "choiceList"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 360
                height: form.shownChoices * form.choiceRowHeight
                visible: form.shownChoices > 0
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: form.choices
                delegate: Rectangle {
                    readonly property bool isChosen: modelData.key === textField.text
                    width: choiceList.width
                    height: form.choiceRowHeight
                    color: isChosen ? form.colorActive : "transparent"
                    border.color: form.colorRowBorder
                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        font.pixelSize: 18
                        color: parent.isChosen ? form.colorTextReverse : form.colorText
                        text: modelData.key + "   " + modelData.name
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: form.choiceClicked(index)
                    }
                }
            }
        }
    }
}
