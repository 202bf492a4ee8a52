import QtQuick 2.15
import QtQuick.Window 2.15

// The splash window that covers the start.
Window {
    id: splash
    title: "Splash Window"
    modality: Qt.ApplicationModal
    flags: Qt.SplashScreen
    width: 400
    height: 200
    color: "#363636"
    x: (Screen.width - width) / 2
    y: (Screen.height - height) / 2

    property int timeoutInterval: 2000
    property bool isEnabled: true

    signal timeout()

    Image {
        id: logo
        x: 25
        y: 25
        source: "qrc:/resources/LogoQivPro.png"
        MouseArea {
            anchors.fill: parent
            onClicked: splash.end()
        }
    }
    Text {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 5
        color: "white"
        text: qsTr("Version") + " " + (application ? application.getVersionNumber() : "")
    }
    Timer {
        id: timer
        interval: splash.timeoutInterval
        running: splash.isEnabled
        repeat: false
        onTriggered: splash.end()
    }

    function end() {
        timer.stop()
        timeout()
    }
}
