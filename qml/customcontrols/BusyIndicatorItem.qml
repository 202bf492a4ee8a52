import QtQuick 2.15
import QtQuick.Controls 2.15

// A busy spinner of a given size.
BusyIndicator {
    id: busy
    property int dimension: 64
    width: dimension
    height: dimension
}
