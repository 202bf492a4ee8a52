import QtQuick 2.15

// One lamp of the start light: lit in its colour while isOn.
Rectangle {
    property bool isOn: false

    width: 18
    height: 18
    radius: 9
    opacity: isOn ? 1 : 0.2
}
