import QtQuick 2.15

// The board arrangements of a swimming race: choosing one replaces the
// race's board list by it (the displayboard's method of the entry's name).
ListModel {
    id: menuPresetDisplayboardsSwimmingModel
    objectName: "MenuPresetDisplayboardsSwimmingModel"

    ListElement { name: "presetSwimming4PanneroForLane"; text: qsTr("4 Pannero (lane)"); initials: "1" }
    ListElement { name: "presetSwimming4PanneroForRank"; text: qsTr("4 Pannero (rank)"); initials: "2" }
    ListElement { name: "presetSwimming2PanneroForLane"; text: qsTr("2 Pannero (lane)"); initials: "3" }
    ListElement { name: "presetSwimming2PanneroForRank"; text: qsTr("2 Pannero (rank)"); initials: "4" }
    ListElement { name: "presetSwimming1PanneroForLane"; text: qsTr("1 Pannero (lane)"); initials: "5" }
    ListElement { name: "presetSwimming1PanneroForRank"; text: qsTr("1 Pannero (rank)"); initials: "6" }
    ListElement { name: "presetSwimming2PeloraLEDSmallForLane"; text: qsTr("2 OrvimLED small (lane)"); initials: "7" }
    ListElement { name: "presetSwimming2PeloraLEDSmallForRank"; text: qsTr("2 OrvimLED small (rank)"); initials: "8" }
    ListElement { name: "presetSwimming2PeloraLEDMediumForLane"; text: qsTr("2 OrvimLED medium (lane)"); initials: "9" }
    ListElement { name: "presetSwimming2PeloraLEDMediumForRank"; text: qsTr("2 OrvimLED medium (rank)"); initials: "10" }
    ListElement { name: "presetSwimming1PeloraLEDForLane1Lane"; text: qsTr("1 OrvimLED each lane (lane)"); initials: "11" }
    ListElement { name: "presetSwimming1PeloraLEDForRank1Lane"; text: qsTr("1 OrvimLED each lane (rank)"); initials: "12" }
    ListElement { name: "presetSwimming1PeloraLEDSmallForLane"; text: qsTr("1 OrvimLED small (lane)"); initials: "13" }
    ListElement { name: "presetSwimming1PeloraLEDSmallForRank"; text: qsTr("1 OrvimLED small (rank)"); initials: "14" }
    ListElement { name: "presetSwimming1PeloraLEDMediumForLane"; text: qsTr("1 OrvimLED medium (lane)"); initials: "15" }
    ListElement { name: "presetSwimming1PeloraLEDMediumForRank"; text: qsTr("1 OrvimLED medium (rank)"); initials: "16" }
    ListElement { name: "presetSwimming2PeloraSmallForLane"; text: qsTr("2 Orvim small (lane)"); initials: "17" }
    ListElement { name: "presetSwimming2PeloraSmallForRank"; text: qsTr("2 Orvim small (rank)"); initials: "18" }
    ListElement { name: "presetSwimming2PeloraMediumForLane"; text: qsTr("2 Orvim medium (lane)"); initials: "19" }
    ListElement { name: "presetSwimming2PeloraMediumForRank"; text: qsTr("2 Orvim medium (rank)"); initials: "20" }
    ListElement { name: "presetSwimming1PeloraForLane1Lane"; text: qsTr("1 Orvim each lane (lane)"); initials: "21" }
    ListElement { name: "presetSwimming1PeloraForRank1Lane"; text: qsTr("1 Orvim each lane (rank)"); initials: "22" }
    ListElement { name: "presetSwimming1PeloraSmallForLane"; text: qsTr("1 Orvim small (lane)"); initials: "23" }
    ListElement { name: "presetSwimming1PeloraSmallForRank"; text: qsTr("1 Orvim small (rank)"); initials: "24" }
    ListElement { name: "presetSwimming1PeloraMediumForLane"; text: qsTr("1 Orvim medium (lane)"); initials: "25" }
    ListElement { name: "presetSwimming1PeloraMediumForRank"; text: qsTr("1 Orvim medium (rank)"); initials: "26" }
    ListElement { name: "presetSwimmingAlgeForRank"; text: qsTr("Alge (rank)"); initials: "27" }
    ListElement { name: "presetSwimming2PeloraLEDMediumForRankFixed"; text: qsTr("2 OrvimLED medium (rank fixed)"); initials: "28" }
    ListElement { name: "presetSwimming2PeloraLEDSmallForRankFixed"; text: qsTr("2 OrvimLED small (rank fixed)"); initials: "29" }
    ListElement { name: "presetSwimming1PeloraLEDMediumForRankFixed"; text: qsTr("1 OrvimLED medium (rank fixed)"); initials: "30" }
    ListElement { name: "presetSwimming1PeloraLEDSmallForRankFixed"; text: qsTr("1 OrvimLED small (rank fixed)"); initials: "31" }

    property var actions: ({})

    Component.onCompleted: {
        var table = {}
        for (var i = 0; i < count; ++i)
            table[get(i).name] = (function(method) {
                return function(page) {
                    if (typeof displayboard !== "undefined" && displayboard !== null)
                        displayboard[method]()
                    page.goToPrevious()
                }
            })(get(i).name)
        actions = table
    }
}
