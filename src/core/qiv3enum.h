#pragma once

#include "core/eventflags.h"
#include "core/timingconstants.h"

#include <QObject>

// Codes shared by the whole program. The user-interface documents read every
// key by name, the race database stores several of the values (channel codes,
// event and ranking flag words), and value-to-key lookups answer with the
// first key declared: neither keys, values nor their order may change.
class Qiv3Enum : public QObject
{
    Q_OBJECT

public:
    explicit Qiv3Enum(QObject* parent = nullptr) : QObject(parent) {}

    enum VersionType {
        STANDARD_VERSION = 0,
        VARNOK_VERSION = 1,
        VINTAGE_CARS_TRAINING_VERSION = 2
    };
    Q_ENUM(VersionType)

    enum RaceStatus {
        OLD_RACE = 0,
        NEW_RACE = 1,
        RECALLED_RACE = 2
    };
    Q_ENUM(RaceStatus)

    // Values 1 to QMAX_LAP_NUMBER are lap numbers; the special channels sit at
    // the top of the 16-bit range.
    enum QLogicalChannel {
        QSTART = 0,
        QLAP1 = 1,
        QLAP2 = 2,
        QLAP3 = 3,
        QLAP4 = 4,
        QLAP5 = 5,
        QLAP6 = 6,
        QLAP7 = 7,
        QLAP8 = 8,
        QNO_LOGICAL_CHANNEL = 65531,
        QNOT_ASSIGNED = 65533,
        QAUX = 65534,
        QSTOP = 65535,
        QLAP_GENERIC = 65526,
        QMANUAL = 65525,
        QSTART2 = 65522,
        QSWIMMING_LAP_ADDED = 65519,
        QSWIMMING_LAP_REMOVED = 65518,
        QSWIMMING_BALANCE = 65517
    };
    Q_ENUM(QLogicalChannel)

    enum Qiv3Limits {
        QMAX_LAP_NUMBER = 0xF000,
        QMAX_RUN_NUMBER = 999,
        QEMPTY_DATA = -1,
        QMAX_LAP_RADIO = 15,
        QMAX_ATHLETE_NUMBER = 59999
    };
    Q_ENUM(Qiv3Limits)

    // Reserved logical channels without a key: the documents never name
    // them, and keys of their own would change the enumeration they read.
    // Above the laps sit the splits, split n on QMAX_LAP_NUMBER + n.
    static constexpr uint LastSplitChannel = 65280;
    static constexpr uint MissedGateChannel = 65521;
    static constexpr uint CountdownChannel = 65524;
    // The channels a false start is filed under.
    static constexpr uint FirstFalseStartChannel = 65527;
    static constexpr uint LastFalseStartChannel = 65530;

    // From 16 upward each device code is the base of a block of 16 codes, one
    // per input of the device.
    enum QPhysicalChannel {
        QDUMMY_PHYSICAL_CHANNEL = 0,
        QSTART_LINE = 1,
        QLAP_LINE = 2,
        QSTOP_LINE = 3,
        QAUX_LINE = 4,
        QSTART_KEY = 5,
        QLAP_KEY = 6,
        QSTOP_KEY = 7,
        QAUX_KEY = 8,
        QPOD0_CODE = 16,
        QPOD1_CODE = 32,
        QPOD2_CODE = 48,
        QPOD3_CODE = 64,
        QPOD4_CODE = 80,
        QPOD5_CODE = 96,
        QPOD6_CODE = 112,
        QPOD7_CODE = 128,
        QPOD8_CODE = 144,
        QPOD9_CODE = 160,
        QRADIO_CODE = 176,
        QRADIO_MODEM_CODE = 216,
        QPC_CODE = 217,
        QSMS_CODE = 218,
        QRADIO_SER_A = 224,
        QRADIO_SER_B = 240,
        QRADIO_SER_C = 256,
        QRADIO2_CODE = 272,
        QPOD0_RADIO_CODE = 288,
        QPOD1_RADIO_CODE = 304,
        QPOD2_RADIO_CODE = 320,
        QPOD3_RADIO_CODE = 336,
        QPOD4_RADIO_CODE = 352,
        QPOD5_RADIO_CODE = 368,
        QPOD6_RADIO_CODE = 384,
        QPOD7_RADIO_CODE = 400,
        QPOD8_RADIO_CODE = 416,
        QPOD9_RADIO_CODE = 432,
        QPODA_RADIO_CODE = 448,
        QPODB_RADIO_CODE = 464,
        QPODC_RADIO_CODE = 480,
        QPODD_RADIO_CODE = 496,
        QPODE_RADIO_CODE = 512,
        QPODF_RADIO_CODE = 528,
        QBT_DEVICE_CODE = 544,
        QLAST_CODE = 560,
        QNO_PHYSICAL_CHANNEL = 65535
    };
    Q_ENUM(QPhysicalChannel)

    enum RankDisplayMode {
        RANK_RUN = 0,
        RANK_TOTAL = 1,
        RANK_LAP = 2,
        RANK_AVG_SPEED = 3,
        RANK_AVG_SPEED_ST = 4,
        RANK_RADIO_SPEED = 5,
        RANK_CHALLENGE_RUN = 6,
        RANK_CHALLENGE_TOTAL = 7
    };
    Q_ENUM(RankDisplayMode)

    // A fixed type: a race file may hold a unit this build does not know.
    enum SpeedUnit : int {
        SPEED_UNIT_MS = 0,
        SPEED_UNIT_KMH = 1,
        SPEED_UNIT_MPH = 2,
        SPEED_UNIT_KNT = 3
    };
    Q_ENUM(SpeedUnit)

    enum SpeedMaxRange {
        M_CM = 0,
        KM_M = 1
    };
    Q_ENUM(SpeedMaxRange)

    enum RankingType {
        RANK_TYPE_ARRIVAL_TIME = 0,
        RANK_TYPE_INTERMEDIATE = 1,
        RANK_TYPE_SPEED = 2,
        RANK_TYPE_TIME_LIST = 3,
        RANK_TYPE_BIB_NUMBER = 4,
        RANK_TYPE_GUNDERSEN = 5,
        RANK_TYPE_CHALLENGE = 6
    };
    Q_ENUM(RankingType)

    enum RankingSubTypeTime {
        RANK_SUB_TYPE_TOTAL = 0,
        RANK_SUB_TYPE_RUN = 1,
        RANK_SUB_TYPE_BIB_NUMBER = 2,
        RANK_SUB_TYPE_ALL_TIMES = 3,
        MAX_RANK_SUB_TYPE_TIME = 4
    };
    Q_ENUM(RankingSubTypeTime)

    enum RankingSubTypeIntermediate {
        RANK_SUB_TYPE_LAP = 0,
        RANK_SUB_TYPE_SPLIT_RUN = 1,
        RANK_SUB_TYPE_SPLIT_TOTAL = 2,
        MAX_RANK_SUB_TYPE_LAP = 3
    };
    Q_ENUM(RankingSubTypeIntermediate)

    enum RankingSubTypeSpeed {
        RANK_SUB_TYPE_AVERAGE_SPEED = 0,
        RANK_SUB_TYPE_AVERAGE_SPEED_ST = 1,
        RANK_SUB_TYPE_RADIO_SPEED = 2,
        MAX_RANK_SUB_TYPE_SPEED = 3
    };
    Q_ENUM(RankingSubTypeSpeed)

    enum RankingColor {
        RANK_NO_COLOR = 0,
        RANK_TRACK_R = 1,
        RANK_TRACK_B = 2,
        MAX_RANK_COLOR = 3
    };
    Q_ENUM(RankingColor)

    enum DateFormat {
        DATE_FORMAT_DD_MM_YYYY = 0,
        DATE_FORMAT_MM_DD_YYYY = 1,
        DATE_FORMAT_DD_MM_YYYY_POINT = 2,
        DATE_FORMAT_DD_MM_YYYY_LINE = 3
    };
    Q_ENUM(DateFormat)

    enum TimeFormat {
        TIME_FORMAT_24_H = 0,
        TIME_FORMAT_12_H = 1
    };
    Q_ENUM(TimeFormat)

    enum RankType {
        ORDINAL = 0,
        COMPETITION = 1,
        DENSE = 2
    };
    Q_ENUM(RankType)

    enum TieMode {
        TIE_FIRST_HIGHER = 0,
        TIE_FIRST_LOWER = 1,
        TIE_ARRIVAL_ORDER = 2
    };
    Q_ENUM(TieMode)

    // Number of digits cut from the ten-thousandths of a second; 4 is unused.
    enum TimePrecision {
        TIME_PRECISION_SEC = 5,
        TIME_PRECISION_DEC = 3,
        TIME_PRECISION_CEN = 2,
        TIME_PRECISION_MIL = 1,
        TIME_PRECISION_DMIL = 0
    };
    Q_ENUM(TimePrecision)

    // Step of the last shown digit in ticks (one whole unit is a second's
    // worth of ticks).
    enum PointPrecision {
        POINT_PRECISION_UNIT = Kx::Qiv3::TicksPerSecond,
        POINT_PRECISION_CEN = Kx::Qiv3::TicksPerHundredth,
        POINT_PRECISION_MIL = Kx::Qiv3::TicksPerMillisecond,
        POINT_PRECISION_DEC = Kx::Qiv3::TicksPerTenth
    };
    Q_ENUM(PointPrecision)

    enum PenaltyMode {
        NO_PENALTY = 0,
        PENALTY_MODE_POINT = 1,
        PENALTY_MODE_TIME = 2
    };
    Q_ENUM(PenaltyMode)

    enum PenaltyOrder {
        PENALTY_DESC = 0,
        PENALTY_ASC = 1
    };
    Q_ENUM(PenaltyOrder)

    enum ReferenceTimeType {
        TEMPO_DI_RIFERIMENTO_LAP = 0,
        TEMPO_DI_RIFERIMENTO_SPLIT = 1,
        TEMPO_DI_RIFERIMENTO_ORA = 2,
        MAX_TEMPO_RIFERIMENTO = 3
    };
    Q_ENUM(ReferenceTimeType)

    enum DisplayMode {
        SHOW_MANCHE = 0,
        SHOW_TOTAL = 1,
        SHOW_LAP = 2,
        SHOW_COUNTDOWN = 3,
        SHOW_GROUP = 4,
        SHOW_GUNDERSEN = 5,
        SHOW_GAP = 6,
        SHOW_FORERUNNER = 7,
        NO_DISPLAY_MODE = 8
    };
    Q_ENUM(DisplayMode)

    enum LastLapsMode {
        NO_TAKE_LAPS = 0,
        TAKE_LAPS = 1,
        TAKE_LAPS_WITHOUT = 2,
        TAKE_LAPS_ALL = 3,
        TAKE_LAPS_WITHOUT_ALL = 4
    };
    Q_ENUM(LastLapsMode)

    enum PenaltyPointVisualizationMode {
        PEN = 0,
        PTS = 1
    };
    Q_ENUM(PenaltyPointVisualizationMode)

    // The device's keypad borrows codes of keyboard keys. QKEY_A to QKEY_D
    // share their codes with QKEY_F6 to QKEY_F9; the function keys are
    // declared first, so a value-to-key lookup names the function key.
    enum QKeys {
        QNO_KEY = 0,
        QKEY_0 = Qt::Key_0,
        QKEY_1 = Qt::Key_1,
        QKEY_2 = Qt::Key_2,
        QKEY_3 = Qt::Key_3,
        QKEY_4 = Qt::Key_4,
        QKEY_5 = Qt::Key_5,
        QKEY_6 = Qt::Key_6,
        QKEY_7 = Qt::Key_7,
        QKEY_8 = Qt::Key_8,
        QKEY_9 = Qt::Key_9,
        QKEY_SPACE = Qt::Key_nobreakspace,
        QKEY_ESCAPE = Qt::Key_Escape,
        QKEY_BACK = Qt::Key_Backspace,
        QKEY_ENTER = Qt::Key_Enter,
        QKEY_RETURN = Qt::Key_Return,
        QKEY_ARR_UP = Qt::Key_Up,
        QKEY_ARR_DOWN = Qt::Key_Down,
        QKEY_ARR_LEFT = Qt::Key_Left,
        QKEY_ARR_RIGHT = Qt::Key_Right,
        QKEY_F1 = Qt::Key_F1,
        QKEY_F2 = Qt::Key_F2,
        QKEY_F3 = Qt::Key_F3,
        QKEY_F4 = Qt::Key_F4,
        QKEY_F5 = Qt::Key_F5,
        QKEY_F6 = Qt::Key_F6,
        QKEY_F7 = Qt::Key_F7,
        QKEY_F8 = Qt::Key_F8,
        QKEY_F9 = Qt::Key_F9,
        QKEY_MENU = Qt::Key_Menu,
        QKEY_ALT = Qt::Key_Alt,
        QKEY_A = Qt::Key_F6,
        QKEY_B = Qt::Key_F7,
        QKEY_C = Qt::Key_F8,
        QKEY_D = Qt::Key_F9,
        QKEY_E = Qt::Key_F10,
        QKEY_F = Qt::Key_F11,
        QKEY_BDISP = Qt::Key_F12,
        QKEY_MIC = Qt::Key_Meta,
        QKEY_PAPER = Qt::Key_Printer,
        QKEY_PAUSE = Qt::Key_Pause,
        QKEY_LIGHT = Qt::Key_ScrollLock,
        QKEY_LK_START = Qt::Key_F13,
        QKEY_TMP_START = Qt::Key_F14,
        QKEY_LK_STOP = Qt::Key_F15,
        QKEY_TMP_STOP = Qt::Key_F16,
        QKEY_LK_LAP = Qt::Key_F17,
        QKEY_TMP_LAP = Qt::Key_F18,
        QKEY_LK_AUX = Qt::Key_F19,
        QKEY_TMP_AUX = Qt::Key_F20,
        QKEY_ON_OFF = Qt::Key_PowerOff,
        QKEY_SPECIAL = 16777426
    };
    Q_ENUM(QKeys)

    // Bits of the time formatter's mode argument.
    enum QTimeFormatMode {
        QFMT_RUNNING = 8192,
        QFMT_CRONO = 16384,
        QFMT_GAP = 32768,
        QRIGHT_OVERWRITE = 32,
        QLEFT_OVERWRITE = 64,
        QRIGHT_SPACES = 128,
        QFMT_CRONO_RIGHT_OVERWRITE = QFMT_CRONO | QRIGHT_OVERWRITE
    };
    Q_ENUM(QTimeFormatMode)

    // The bits of an event's flag word that the user interface tests, under
    // their published names; the values are those of the one flag table.
    enum EventFlag {
        QKEYB = Kx::Qiv3::EventFlags::KEYB_FLAG,
        QANN = Kx::Qiv3::EventFlags::ANN_FLAG,
        QNP = Kx::Qiv3::EventFlags::NP_FLAG,
        QNA = Kx::Qiv3::EventFlags::NA_FLAG,
        QSQ = Kx::Qiv3::EventFlags::SQ_FLAG,
        QFG = Kx::Qiv3::EventFlags::FG_FLAG,
        QEL = Kx::Qiv3::EventFlags::EL_FLAG,
        QSKIPPED = Kx::Qiv3::EventFlags::SKIPPED_FLAG,
        QPISTA_R = Kx::Qiv3::EventFlags::QPISTA_R,
        QPISTA_B = Kx::Qiv3::EventFlags::QPISTA_B,
        QSWIMMING_MANUAL = Kx::Qiv3::EventFlags::SWIMMING_MANUAL_FLAG,
        QSWIMMING_AUTO = Kx::Qiv3::EventFlags::SWIMMING_AUTO_FLAG,
        QSWIMMING_3_MANUAL = Kx::Qiv3::EventFlags::SWIMMING_3_MANUAL_FLAG,
        QWAS_LOCKED = Kx::Qiv3::EventFlags::QWAS_LOCKED,
        QFORERUNNER = Kx::Qiv3::EventFlags::FORERUNNER_FLAG
    };
    Q_ENUM(EventFlag)

    enum RankFlag {
        QRANK_OUT_AFTER_PHASE1 = 1,
        QRANK_PREV_MANCHE = 4,
        QRANK_EL = 8,
        QRANK_SQ = 16,
        QRANK_NA = 32,
        QRANK_NP = 64,
        QRANK_FG = 128,
        QRANK_FORERUNNER = 256,
        QRANK_SPLIT = 512,
        QRANK_JG = 1024
    };
    Q_ENUM(RankFlag)

    enum RadioType {
        STANDARD_RADIO_TYPE = 0,
        QUELLIN_RADIO_TYPE = 1,
        SARVEL_RADIO_TYPE = 2,
        MIRAVO_RADIO_TYPE = 3,
        BT_RADIO_TYPE = 4
    };
    Q_ENUM(RadioType)

    enum QuessaTrigger {
        QSA_TRIGGER_DISABLED = 0,
        QSA_TRIGGER_IMMEDIATE = 1,
        QSA_TRIGGER_NEAR = 2,
        QSA_TRIGGER_FAR = 3,
        QSA_TRIGGER_VERY_FAR = 4
    };
    Q_ENUM(QuessaTrigger)

    enum TavicorDisplayboardMode {
        TAVICOR_COUNTDOWN_MODE = 0,
        TAVICOR_DISPLAYBOARD_MODE = 1
    };
    Q_ENUM(TavicorDisplayboardMode)

    enum EmulatorDisplayboardType {
        EMULATOR_DISP_TYPE_ALPHA = 0,
        EMULATOR_DISP_TYPE_GRAPHIC = 1
    };
    Q_ENUM(EmulatorDisplayboardType)

    enum EmulatorQuellinType {
        EMULATOR_QUELLIN_TYPE = 0,
        EMULATOR_QUELLIN_RADIO_TYPE = 1
    };
    Q_ENUM(EmulatorQuellinType)

    enum ClimaMode {
        NO_CLIMA = 0,
        CLIMA_GMX500 = 1
    };
    Q_ENUM(ClimaMode)

    enum SynchronizationOrigin {
        NO_SYNCH_ORIGIN = 0,
        SYNC_GPS_CONTINUOUS_ORIGIN = 1,
        SYNC_GPS_ONE_TIME_ORIGIN = 2,
        SYNC_NET_ORIGIN = 3,
        SYNC_LINE_ORIGIN = 4,
        SYNC_BUTTON_ORIGIN = 5,
        SYNC_KRD_ORIGIN = 6
    };
    Q_ENUM(SynchronizationOrigin)

    enum BTTimeBaseSynchSource {
        TB_SYNC_SOURCE_NONE = 0,
        TB_SYNC_SOURCE_LINE = 1,
        TB_SYNC_SOURCE_DORVELH = 2,
        TB_SYNC_SOURCE_GPS_ONE_TIME = 3,
        TB_SYNC_SOURCE_GPS_CONTINUOUS = 4
    };
    Q_ENUM(BTTimeBaseSynchSource)
};
