import QtQuick 2.15
import QtQuick.Controls 2.15

// A swipe view whose page can be set from script.
SwipeView {
    id: swipeView
    clip: true
    function setCurrentIndex(index) {
        if (index >= 0 && index < count)
            currentIndex = index
    }
}
