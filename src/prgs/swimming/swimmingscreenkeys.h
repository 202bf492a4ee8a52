#pragma once

#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace Kx::Qiv3::UI {

// The key and caption rules of the swimming timing screen: what the
// function keys F1..F5 and the side buttons A..F read and do in each state
// of the heat and of the selected lane, the printout choice, and which pod
// input a lane cell of the desktop screen stands for. Plain rules on a state
// given, so that they are checked without a screen.
class SwimmingScreenKeys
{
public:
    // What the keys depend on.
    struct State
    {
        bool altPressed = false;
        // The lane the operator selected (1..10; 0: none) and its flags.
        uint selectedLane = 0;
        uint laneFlags = 0;
        uint heatFlags = 0;
        int rightMenuMode = 0;
        int armedStart = 0;
        bool onlyManual = false;
    };
    // A key's caption and the screen's action name (empty: the key does
    // nothing now).
    struct Key
    {
        QString text;
        QString action;
    };
    using Keys = QVector<Key>;

    // The kinds of lane input a cell can stand for.
    enum LaneInputKind { ManualInput = 0, TouchPadInput = 1 };

    static Keys softKeys(const State& state);
    static Keys sideKeys(const State& state);
    // The keys as the screen reads them: a list of {"text", "action"}.
    static QVariantList toVariant(const Keys& keys);
    // The right-hand panel's mode after mode, as the side button moves on.
    static int nextRightMenuMode(int mode);
    // The printout choice's entries of its first or second box (page 0 or
    // 1), one per function key: {"text", "printoutType"}; "Other" on the
    // first leads to the second (OtherPrintouts), "Quit" and an empty key
    // choose nothing (NoPrintout).
    static constexpr int NoPrintout = -1;
    static constexpr int OtherPrintouts = -2;
    static QVariantList printoutChoices(int page);
    // The physical channel the channel map (physical -> logical) gives the
    // input of that kind of the lane (1..10) at that pool end (0 near, 1
    // far); an input of the other kind when the lane has none of this kind
    // (the manual configuration has one button per lane); -1 when none.
    static int laneInputChannel(const QMap<int, int>& physicalToLogical, uint lane, int side, int kind);

private:
    static Keys laneSoftKeys(const State& state);
    static Keys heatSoftKeys(const State& state);
};

} // namespace Kx::Qiv3::UI
