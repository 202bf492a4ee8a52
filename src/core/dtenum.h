/*
 * Groups the program's numeric codes in a class without data of its own, where Q_ENUM makes each
 * enumeration known to Qt's meta-object system, so that values can be turned into their names and
 * back at run time.
 */
#pragma once

#include <QObject>

// Codes of the dual timer program.
class DTEnum : public QObject
{
    Q_OBJECT

public:
    explicit DTEnum(QObject* parent = nullptr) : QObject(parent) {}

    enum Configuration {
        CONFIGURATIONE_CICLISMO = 0,
        CONFIGURATIONE_PATTINAGGIO = 1,
        CONFIGURATIONE_PATTINAGGIO_QUAD = 2,
        CONFIGURATIONE_RALLY = 3
    };
    Q_ENUM(Configuration)

    enum Color {
        NO_COLOR = 0,
        RED = 1,
        BLUE = 2,
        WHITE = 3,
        GREEN = 4,
        YELLOW = 5
    };
    Q_ENUM(Color)

    enum Status {
        RESET_STATE = 0,
        RUNNING_STATE = 1,
        STOPPED_STATE = 2,
        PAUSE_STATE = 3
    };
    Q_ENUM(Status)

    enum UiStatus {
        STATUS_DEFAULT = 0,
        STATUS_ADD_LAP = 1,
        STATUS_REMOVE_LAP = 2,
        STATUS_DELETE_ITEM = 3,
        STATUS_DNF_ITEM = 4
    };
    Q_ENUM(UiStatus)

    enum Limits {
        // A plain limit written as an enumerator, so that it reaches the meta-object system like
        // the codes.
        QMAX_RUN_NUMBER_PHASE_PARALLEL = 3
    };
    Q_ENUM(Limits)

    // 10 x the number of pairings of the stage; the screens offer the stages
    // in declaration order.
    enum RunPhaseBracket {
        // Has no pairing count, hence 0. Sorting by value would put the final right after this
        // stage, so the order has to come from the declaration.
        MANCHE_QUALIFICAZIONI = 0,
        // 16 pairings, thus 32 places.
        MANCHE_SEDICESIMI = 160,
        MANCHE_OTTAVI = 80,
        MANCHE_QUARTI = 40,
        MANCHE_SEMIFINALI = 20,
        MANCHE_FINALI = 10
    };
    Q_ENUM(RunPhaseBracket)

    enum RightMenuMode {
        FAST_EDIT = 0,
        START_LIST = 1,
        LOCKED_EVENTS = 2
    };
    Q_ENUM(RightMenuMode)

    enum ListType {
        BEFORE_UP = 0,
        AFTER_UP = 1,
        BEFORE_DOWN = 2,
        AFTER_DOWN = 3
    };
    Q_ENUM(ListType)
};
