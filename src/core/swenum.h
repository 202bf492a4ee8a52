/*
 * Groups numeric codes, bit flags and bounds in a QObject and registers each enumeration with
 * Q_ENUM, so that Qt's meta-object system knows them by name. Most enumerations hold one code at a
 * time, while FlagRace and FlagLane hold single bits that are combined with OR. The enumerations
 * are unscoped and share the scope of the class, so an enumerator name can occur only once in it.
 */
#pragma once

#include <QObject>

// Codes of the swimming program (its rowing and climbing variants included).
class SWEnum : public QObject
{
    Q_OBJECT

public:
    explicit SWEnum(QObject* parent = nullptr) : QObject(parent) {}

    enum Configuration {
        CONFIGURAZIONE_MANUALE = 0,
        CONFIGURAZIONE_AUTOMATICO_1_LATO = 1,
        CONFIGURAZIONE_AUTOMATICO_2_LATI = 2,
        CONFIGURAZIONE_AUTOMATICO_2_LATI_START = 3,
        CONFIGURAZIONE_3_MANUALI_1_LATO = 4,
        CONFIGURAZIONE_3_MANUALI_2_LATI = 5,
        CONFIGURAZIONE_CANOTTAGGIO = 6,
        CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI = 7,
        CONFIGURAZIONE_CLIMBING = 8
    };
    Q_ENUM(Configuration)

    enum RightMenuMode {
        MISSING_LIST = 0,
        TIME_LIST = 1,
        TIME_SEQUENCE = 2
    };
    Q_ENUM(RightMenuMode)

    enum UiStatus {
        STATUS_DEFAULT = 0,
        STATUS_EDIT_START_TIME = 1
    };
    Q_ENUM(UiStatus)

    enum Event {
        EVENT_NONDEF = 0,
        EVENT_QUALIF = 1,
        EVENT_OTTAVI = 2,
        EVENT_QUARTI = 3,
        EVENT_SEMIFI = 4,
        EVENT_FINALI = 5,
        EVENT_SERIE = 6
    };
    Q_ENUM(Event)

    enum Sex {
        SEX_NONDEF = 0,
        SEX_MASCHI = 1,
        SEX_FEMMINE = 2,
        SEX_MISTI = 3
    };
    Q_ENUM(Sex)

    // Swimming strokes 1 to 6, rowing boat classes 7 to 12.
    enum Style {
        STYLE_NONDEF = 0,
        STYLE_LIBERO = 1,
        STYLE_RANA = 2,
        STYLE_DORSO = 3,
        STYLE_FARFALLA = 4,
        STYLE_DELFINO = 5,
        STYLE_MISTI = 6,
        STYLE_C1 = 7,
        STYLE_C2 = 8,
        STYLE_C4 = 9,
        STYLE_K1 = 10,
        STYLE_K2 = 11,
        STYLE_K4 = 12
    };
    Q_ENUM(Style)

    enum EventType {
        EVENT_TYPE_NONE = 0,
        EVENT_TYPE_LAP = 1,
        EVENT_TYPE_STOP = 2
    };
    Q_ENUM(EventType)

    enum Side {
        // TOTAL_SIDES is the number of real sides, so a loop or an array over the sides runs from
        // 0 to 1. NO_SIDE lies beyond it and must not be used as an index.
        LEFT_SIDE = 0,
        RIGHT_SIDE = 1,
        TOTAL_SIDES = 2,
        NO_SIDE = 3
    };
    Q_ENUM(Side)

    enum StepHeat {
        INCREASE_STEP_HEAT = 0,
        DECREASE_STEP_HEAT = 1
    };
    Q_ENUM(StepHeat)

    enum StatusLane {
        // One code at a time, unlike the FlagLane bits of similar names: STATUS_LANE_ARMATA is 0
        // while FLAG_LANE_ARMATA is 8192, so the two sets cannot be mixed.
        STATUS_LANE_ARMATA = 0,
        STATUS_LANE_INIBITA = 1,
        STATUS_LANE_DISABIL = 2,
        STATUS_LANE_LIMITE = 3,
        STATUS_LANE_LIMITE_ARRIVATA = 4,
        STATUS_LANE_ARRIVO = 5,
        STATUS_LANE_ARRIVATA = 6,
        STATUS_LANE_PRESENTE = 7,
        STATUS_LANE_VUOTA = 8,
        STATUS_LANE_BLOCCATA = 9,
        STATUS_LANE_RITIRO = 10,
        STATUS_LANE_SQUAL = 11
    };
    Q_ENUM(StatusLane)

    enum PrintoutType {
        STAMPA_STANDARD = 0,
        STAMPA_COPIA = 1,
        STAMPA_CLASS_UFFICIALE = 2,
        STAMPA_CLASS_UFF_LAP = 3,
        STAMPA_CLASS_BATTERIE = 4,
        STAMPA_CLASS_MANUALI = 5,
        STAMPA_CLASS_TUTTE = 6
    };
    Q_ENUM(PrintoutType)

    // Swimming allows fewer bib numbers than the program-wide limit.
    enum Limits {
        // Upper bounds, not alternatives to choose from; as enumerators they reach the meta-object
        // just as the codes do.
        QMAX_CORSIE = 10,
        QMAX_NUM_BATTERIA = 199,
        QMAX_ATHLETE_NUMBER = 29999
    };
    Q_ENUM(Limits)

    enum FlagRace {
        // Each value is a bit of its own, so a new flag must take the next power of two, 128.
        FLAG_RACE_READY = 1,
        FLAG_RACE_STARTED = 2,
        FLAG_RACE_FINISH_ONE = 4,
        FLAG_RACE_FINISH_ALL = 8,
        FLAG_RACE_PRINTED = 16,
        FLAG_RACE_SET = 32,
        FLAG_RACE_ROW_SELECTED = 64
    };
    Q_ENUM(FlagRace)

    enum FlagLane {
        // Bits to combine: 1, 2 and 4 together give 7. LANE_TAKES_PART is 3, so a test for it must
        // find both bits; flags of 5 hold only one of them and do not pass.
        FLAG_LANE_PRESENTE = 1,
        FLAG_LANE_ABITATA = 2,
        FLAG_LANE_PARTITA = 4,
        FLAG_LANE_IN_ARRIVO = 8,
        FLAG_LANE_ARRIVATA = 16,
        FLAG_LANE_SQUALIFICATO = 32,
        FLAG_LANE_PRIMO_IMPULSO = 64,
        FLAG_LANE_SECONDO_IMPULSO = 128,
        FLAG_LANE_TERZO_IMPULSO = 256,
        FLAG_LANE_RITIRATO = 512,
        FLAG_LANE_LOCKED = 1024,
        FLAG_LANE_LIMITE = 2048,
        FLAG_LANE_VARIATA = 4096,
        FLAG_LANE_ARMATA = 8192
    };
    Q_ENUM(FlagLane)

    // A lane takes part in a heat when an athlete is on it and it is in use.
    static constexpr uint LANE_TAKES_PART = FLAG_LANE_PRESENTE | FLAG_LANE_ABITATA;

    enum ArmedStart {
        ARMED_START_NOT_ENABLED = 0,
        START_ARMED = 1,
        START_NOT_ARMED = 2
    };
    Q_ENUM(ArmedStart)
};
