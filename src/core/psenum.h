/*
 * Registers the parallel slalom codes with Qt's meta-object system, so that they can be read by
 * key at run time. The class holds constants and no state of its own. Every value is written out,
 * so a key added in between does not shift the others.
 */
#pragma once

#include <QObject>

// Codes of the parallel slalom program.
class PSEnum : public QObject
{
    Q_OBJECT

public:
    explicit PSEnum(QObject* parent = nullptr) : QObject(parent) {}

    enum Configuration {
        CONFIGURAZIONE_SNOWBOARD = 0,
        CONFIGURAZIONE_SCI_ALPINO = 1,
        CONFIGURAZIONE_RALLY = 2,
        CONFIGURAZIONE_STAFFETTA = 3,
        CONFIGURAZIONE_ROCKSPEED = 4,
        CONFIGURAZIONE_DRAGSTER = 5
    };
    Q_ENUM(Configuration)

    enum Status {
        RESET_STATE = 0,
        RUNNING_STATE = 1,
        STOPPED_STATE = 2,
        PAUSE_STATE = 3
    };
    Q_ENUM(Status)

    enum UiStatus {
        STATUS_DEFAULT = 0
    };
    Q_ENUM(UiStatus)

    enum StartMode {
        START_SDOPPIATO = 0,
        START_UNICO = 1,
        START_NON_PRESENTE = 2
    };
    Q_ENUM(StartMode)

    enum DragsterMode {
        DRAGSTER_PARTENZA_SPORT = 0,
        DRAGSTER_PARTENZA_PRO = 1,
        DRAGSTER_PARTENZA_SPORT_MANUALE = 2,
        DRAGSTER_PARTENZA_PRO_MANUALE = 3
    };
    Q_ENUM(DragsterMode)

    enum Limits {
        QMAX_RUN_NUMBER_PHASE_PARALLEL = 3
    };
    Q_ENUM(Limits)

    // 10 x the number of pairings of the stage; the screens offer the stages
    // in declaration order.
    enum RunPhaseBracket {
        // Qualification has no pairings, hence 0. The next stage has 16 pairings, giving 160, and
        // each later one halves that down to 10 for a single pairing. Sorting by value would
        // therefore not give the order of the stages.
        MANCHE_QUALIFICAZIONI = 0,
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
};
