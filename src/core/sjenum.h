#pragma once

#include <QObject>

// Codes of the show jumping program.
class SJEnum : public QObject
{
    Q_OBJECT

public:
    explicit SJEnum(QObject* parent = nullptr) : QObject(parent) {}

    // Kept in a race's settings, where any number may be found: the fixed
    // type keeps such a value defined.
    enum ConcourseType : int {
        ONE_PHASE = 0,
        TWO_PHASES_CONS = 1,
        TWO_PHASES_SEP = 2,
        BARRAGE = 3,
        POINTS_RACE = 4,
        POINTS_RACE_WITH_CON_ELIMINATED = 5
    };
    Q_ENUM(ConcourseType)

    enum Status {
        IDLE = 0,
        RESET_STATE = 1,
        WAITING = 2,
        WAITING_NO_COUNTDOWN = 3,
        IDLE_COUNTDOWN = 4,
        IDLE_RUN = 5,
        IDLE_AND_CONFIRM = 6,
        BARRAGE_PAUSE = 7,
        COUNTDOWN = 8,
        COUNTDOWN_2 = 9,
        HORSE_RUNNING = 10,
        HORSE_RUNNING_1 = 11,
        HORSE_RUNNING_2 = 12,
        HORSE_ARRIVED = 13,
        RUNNING_STOPPED = 14,
        COUNTDOWN_STOPPED = 15
    };
    Q_ENUM(Status)

    enum UiStatus {
        STATUS_DEFAULT = 0,
        STATUS_EDIT_BIB_NUMBER = 1,
        STATUS_EDIT_RUN = 2,
        STATUS_EDIT_PHASE_1 = 3,
        STATUS_REVIEW = 4
    };
    Q_ENUM(UiStatus)

    // Kept in a race's settings, where any number may be found: the fixed
    // type keeps such a value defined.
    enum PhaseRankType : int {
        BASED_ON_2ND_PHASE = 0,
        BASED_ON_TOTAL = 1,
        BASED_ON_1ST_PHASE = 2,
        BASED_ON_POINT_SECOND_AND_TIME_FIRST = 3,
        BASED_ON_OPTIMAL_TIME_ONE_SIDE = 4,
        BASED_ON_OPTIMAL_TIME_DOUBLE_SIDE = 5
    };
    Q_ENUM(PhaseRankType)

    // Kept in a race's settings, where any number may be found: the fixed
    // type keeps such a value defined.
    enum WhenAddPenTabC : int {
        ADD_TABLE_C_AT_END = 0,
        ADD_TABLE_C_IMMEDIATLY = 1,
        ADD_TABLE_C_AS_TIME_CORRECTION = 2
    };
    Q_ENUM(WhenAddPenTabC)

    // Kept in a race's settings, where any number may be found: the fixed
    // type keeps such a value defined.
    enum WhenAddTime : int {
        NO_ADD_TIMES = 0,
        ADD_TIME_AND_PENALTY_AT_BEGINNING = 1,
        ADD_TIME_AND_PENALTY_AT_END = 2,
        ADD_ONLY_PENALTY_AT_BEGINNING = 3,
        ADD_ONLY_PENALTY_AT_END = 4,
        ADD_ONLY_TIME_AT_BEGINNING = 5,
        ADD_ONLY_TIME_AT_END = 6
    };
    Q_ENUM(WhenAddTime)

    enum UISelectionMode {
        UI_NO_SELECTION_MODE = 0,
        UI_PENALTY = 1,
        UI_TIME_CORRECTION = 2
    };
    Q_ENUM(UISelectionMode)

    enum RightMenuMode {
        START_LIST = 0,
        LOCKED_EVENTS = 1
    };
    Q_ENUM(RightMenuMode)

    // Penalty table a ranking rests on. Deliberately kept out of the
    // meta-object: only its meta-type name travels in queued signals, and the
    // screens never read its keys.
    enum TableRankType {
        TABLE_RANK_A = 0,
        TABLE_RANK_C = 1
    };
};
