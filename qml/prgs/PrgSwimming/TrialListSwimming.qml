import QtQuick 2.15
import corvantis.Qiv3 1.0

// The configured heats of a swimming race, searched by any of their texts
// (case-insensitive, with * and ? as wildcards). F1 or Return recalls the
// selected heat: the page hands its run on (changeRun) and closes.
TrialListSwimmingForm {
    id: page

    readonly property var program: typeof prgSwimming !== "undefined" ? prgSwimming : null

    signal changeRun(int newRun)

    textF1: qsTr("Recall")
    enabledF1: list.count > 0
    heats: proxy

    function fillList() {
        races.clear()
        if (program === null)
            return
        program.getRacesList().forEach(function(heat) {
            races.append({ Trial: heat.Trial, Length: String(heat.Length), Event: heat.Event, Sex: heat.Sex,
                           Style: heat.Style, Heat: String(heat.Heat), Flag: heat.Flag,
                           SearchText: [heat.Trial, heat.Length, heat.Event, heat.Sex, heat.Style,
                                        heat.Heat].join(" ") })
        })
    }
    function recall() {
        if (list.currentItem === null)
            return
        changeRun(list.currentItem.trial)
        goToPrevious()
    }

    function pageKeyPressed(event) {
        switch (event.key) {
        case Qt.Key_Up:
            list.decrementCurrentIndex()
            return true
        case Qt.Key_Down:
            list.incrementCurrentIndex()
            return true
        case Qt.Key_Return:
        case Qt.Key_Enter:
            recall()
            return true
        }
        return pageWideKey(event)
    }
    onFunctionButtonPressed: {
        if (event.key === Qt.Key_F1)
            recall()
    }

    ListModel {
        id: races
    }
    SortFilterProxyModel {
        id: proxy
        source: races
        filterRole: "SearchText"
        filterCaseSensitivity: Qt.CaseInsensitive
        filterSyntax: SortFilterProxyModel.Wildcard
        filterString: txtSearch.text
    }

    Component.onCompleted: {
        fillList()
        list.currentIndex = 0
        txtSearch.forceActiveFocus()
    }
}
