import QtQuick 2.15

// The open race's real-time ranking as the finishes come in, in a window of
// its own that the main window shows and hides.
OnlineRankingForm {
    id: onlineRanking
    objectName: "winOnlineRanking"
}
