// The user-interface documents read these keys by name, the race database
// stores several of the values, and value-to-key lookups answer with the
// first key declared; so every holder is checked against the full expected
// list of its enumerations, keys and values, in declaration order.
#include "core/btdevicesenum.h"
#include "core/dtenum.h"
#include "core/duenum.h"
#include "core/gpsenum.h"
#include "core/modemenum.h"
#include "core/poenum.h"
#include "core/psenum.h"
#include "core/qiv3enum.h"
#include "core/semaenum.h"
#include "core/serialenum.h"
#include "core/sienum.h"
#include "core/sjenum.h"
#include "core/ssenum.h"
#include "core/swenum.h"
#include "core/tlenum.h"
#include "core/vtenum.h"

#include <QMetaEnum>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using KeyValues = std::vector<std::pair<std::string, int>>;

// One expected enumeration. It is written by hand rather than derived from the headers, so a
// changed enumerator shows up as a mismatch instead of silently changing the expectation too.
struct EnumTable
{
    // Unqualified name, without the holder prefix. It is passed to the enumerator lookup and
    // compared with the published list, so the spelling must match exactly.
    std::string name;
    // Vector comparison is positional: the same pairs in another order fail. Entries must
    // therefore follow the declaration, even where its values are not ascending.
    KeyValues keys;
};

// Everything expected of one holder class, paired with the live meta-object it is compared with.
// The same record drives the per-holder test directly and is split into one case per enumeration
// for the key test.
struct HolderTable
{
    // Serves three purposes: expected class name, expected scope of each enumeration, and part of
    // the generated test names. The last use limits it to letters, digits and underscores.
    std::string name;
    // Not owned. It points to a class's static meta-object, which lives for the whole program, so
    // copies of this table can share it freely.
    const QMetaObject* meta;
    // Has to list each enumeration the class itself registers, in declaration order; an extra,
    // absent or moved entry fails the holder test.
    std::vector<EnumTable> enums;
};

// Shared by the PSEnum, DTEnum and DUEnum tables, so a change here alters what all three must
// publish. Zero comes first and the rest halve from 160 down to 10, which means the list is not
// sorted by value and must not be tidied into numeric order.
const KeyValues runPhaseBracket = {
    {"MANCHE_QUALIFICAZIONI", 0}, {"MANCHE_SEDICESIMI", 160}, {"MANCHE_OTTAVI", 80},
    {"MANCHE_QUARTI", 40},        {"MANCHE_SEMIFINALI", 20},  {"MANCHE_FINALI", 10},
};

// Shared by SSEnum, PSEnum and DTEnum. SJEnum also has a Status enumeration but with its own
// numbering: RESET_STATE is 0 here and 1 there, so that table cannot reuse this list.
const KeyValues courseStatus = {
    {"RESET_STATE", 0}, {"RUNNING_STATE", 1}, {"STOPPED_STATE", 2}, {"PAUSE_STATE", 3},
};

// Used for the Configuration enumeration of both TLEnum and VTEnum, which must stay identical.
const KeyValues trainingConfiguration = {{"TRAINING", 0}, {"RACE", 1}};

// Shared by TLEnum and VTEnum. Some values contain the bits of others: 3 is 1 + 2, 7 is 3 + 4, and
// 96 is 32 + 64. A mask test against STATUS_CLEARED (1) therefore also matches STATUS_TO_CLEAR (3)
// and STATUS_TO_CLEAR_NO_TIME (7), while an equality test tells them apart.
const KeyValues trainingStatus = {
    {"STATUS_CLEARED", 1},   {"STATUS_TO_CLEAR", 3},  {"STATUS_TO_CLEAR_NO_TIME", 7},
    {"STATUS_RUNNING", 8},   {"STATUS_SHOW_LAP", 16}, {"STATUS_SHOW_STOP", 32},
    {"STATUS_SHOW_STOP_TO_PRN", 96}, {"STATUS_STARTED", 128}, {"STATUS_DNF", 256},
};

// Shared by PSEnum and DTEnum only. Other holders reuse the name RightMenuMode with other
// contents: START_LIST is 1 here but 0 in SJEnum, so a stored number has meaning only together
// with its holder.
const KeyValues bracketRightMenuMode = {{"FAST_EDIT", 0}, {"START_LIST", 1}, {"LOCKED_EVENTS", 2}};

// Several lists here are deliberately not in numeric order, such as QLogicalChannel, TimePrecision
// and EventFlag. In QPhysicalChannel the pod codes advance by 16: QPOD5_CODE is 16 * (5 + 1) = 96,
// and QPOD5_RADIO_CODE is 288 + 5 * 16 = 368. The two "no channel" values differ: 65531 for
// logical channels, 65535 for physical ones, and 65535 as a logical channel is QSTOP.
HolderTable qiv3EnumTable()
{
    // QFMT_CRONO_RIGHT_OVERWRITE is a combination, 16384 + 32 = 16416, so it must change along
    // with QFMT_CRONO or QRIGHT_OVERWRITE. The EventFlag values are single bits, the highest being
    // QPISTA_B at 2^30, which still fits a positive 32-bit int. QEMPTY_DATA is -1, so values have
    // to be compared as signed integers.
    return {"Qiv3Enum", &Qiv3Enum::staticMetaObject, {
        {"VersionType", {{"STANDARD_VERSION", 0}, {"VARNOK_VERSION", 1},
                         {"VINTAGE_CARS_TRAINING_VERSION", 2}}},
        {"RaceStatus", {{"OLD_RACE", 0}, {"NEW_RACE", 1}, {"RECALLED_RACE", 2}}},
        {"QLogicalChannel", {
            {"QSTART", 0}, {"QLAP1", 1}, {"QLAP2", 2}, {"QLAP3", 3}, {"QLAP4", 4},
            {"QLAP5", 5}, {"QLAP6", 6}, {"QLAP7", 7}, {"QLAP8", 8},
            {"QNO_LOGICAL_CHANNEL", 65531}, {"QNOT_ASSIGNED", 65533}, {"QAUX", 65534},
            {"QSTOP", 65535}, {"QLAP_GENERIC", 65526}, {"QMANUAL", 65525}, {"QSTART2", 65522},
            {"QSWIMMING_LAP_ADDED", 65519}, {"QSWIMMING_LAP_REMOVED", 65518},
            {"QSWIMMING_BALANCE", 65517}}},
        {"Qiv3Limits", {{"QMAX_LAP_NUMBER", 61440}, {"QMAX_RUN_NUMBER", 999}, {"QEMPTY_DATA", -1},
                        {"QMAX_LAP_RADIO", 15}, {"QMAX_ATHLETE_NUMBER", 59999}}},
        {"QPhysicalChannel", {
            {"QDUMMY_PHYSICAL_CHANNEL", 0},
            {"QSTART_LINE", 1}, {"QLAP_LINE", 2}, {"QSTOP_LINE", 3}, {"QAUX_LINE", 4},
            {"QSTART_KEY", 5}, {"QLAP_KEY", 6}, {"QSTOP_KEY", 7}, {"QAUX_KEY", 8},
            {"QPOD0_CODE", 16}, {"QPOD1_CODE", 32}, {"QPOD2_CODE", 48}, {"QPOD3_CODE", 64},
            {"QPOD4_CODE", 80}, {"QPOD5_CODE", 96}, {"QPOD6_CODE", 112}, {"QPOD7_CODE", 128},
            {"QPOD8_CODE", 144}, {"QPOD9_CODE", 160},
            {"QRADIO_CODE", 176}, {"QRADIO_MODEM_CODE", 216}, {"QPC_CODE", 217}, {"QSMS_CODE", 218},
            {"QRADIO_SER_A", 224}, {"QRADIO_SER_B", 240}, {"QRADIO_SER_C", 256},
            {"QRADIO2_CODE", 272},
            {"QPOD0_RADIO_CODE", 288}, {"QPOD1_RADIO_CODE", 304}, {"QPOD2_RADIO_CODE", 320},
            {"QPOD3_RADIO_CODE", 336}, {"QPOD4_RADIO_CODE", 352}, {"QPOD5_RADIO_CODE", 368},
            {"QPOD6_RADIO_CODE", 384}, {"QPOD7_RADIO_CODE", 400}, {"QPOD8_RADIO_CODE", 416},
            {"QPOD9_RADIO_CODE", 432}, {"QPODA_RADIO_CODE", 448}, {"QPODB_RADIO_CODE", 464},
            {"QPODC_RADIO_CODE", 480}, {"QPODD_RADIO_CODE", 496}, {"QPODE_RADIO_CODE", 512},
            {"QPODF_RADIO_CODE", 528},
            {"QBT_DEVICE_CODE", 544}, {"QLAST_CODE", 560}, {"QNO_PHYSICAL_CHANNEL", 65535}}},
        {"RankDisplayMode", {{"RANK_RUN", 0}, {"RANK_TOTAL", 1}, {"RANK_LAP", 2},
                             {"RANK_AVG_SPEED", 3}, {"RANK_AVG_SPEED_ST", 4},
                             {"RANK_RADIO_SPEED", 5}, {"RANK_CHALLENGE_RUN", 6},
                             {"RANK_CHALLENGE_TOTAL", 7}}},
        {"SpeedUnit", {{"SPEED_UNIT_MS", 0}, {"SPEED_UNIT_KMH", 1}, {"SPEED_UNIT_MPH", 2},
                       {"SPEED_UNIT_KNT", 3}}},
        {"SpeedMaxRange", {{"M_CM", 0}, {"KM_M", 1}}},
        {"RankingType", {{"RANK_TYPE_ARRIVAL_TIME", 0}, {"RANK_TYPE_INTERMEDIATE", 1},
                         {"RANK_TYPE_SPEED", 2}, {"RANK_TYPE_TIME_LIST", 3},
                         {"RANK_TYPE_BIB_NUMBER", 4}, {"RANK_TYPE_GUNDERSEN", 5},
                         {"RANK_TYPE_CHALLENGE", 6}}},
        {"RankingSubTypeTime", {{"RANK_SUB_TYPE_TOTAL", 0}, {"RANK_SUB_TYPE_RUN", 1},
                                {"RANK_SUB_TYPE_BIB_NUMBER", 2}, {"RANK_SUB_TYPE_ALL_TIMES", 3},
                                {"MAX_RANK_SUB_TYPE_TIME", 4}}},
        {"RankingSubTypeIntermediate", {{"RANK_SUB_TYPE_LAP", 0}, {"RANK_SUB_TYPE_SPLIT_RUN", 1},
                                        {"RANK_SUB_TYPE_SPLIT_TOTAL", 2},
                                        {"MAX_RANK_SUB_TYPE_LAP", 3}}},
        {"RankingSubTypeSpeed", {{"RANK_SUB_TYPE_AVERAGE_SPEED", 0},
                                 {"RANK_SUB_TYPE_AVERAGE_SPEED_ST", 1},
                                 {"RANK_SUB_TYPE_RADIO_SPEED", 2}, {"MAX_RANK_SUB_TYPE_SPEED", 3}}},
        {"RankingColor", {{"RANK_NO_COLOR", 0}, {"RANK_TRACK_R", 1}, {"RANK_TRACK_B", 2},
                          {"MAX_RANK_COLOR", 3}}},
        {"DateFormat", {{"DATE_FORMAT_DD_MM_YYYY", 0}, {"DATE_FORMAT_MM_DD_YYYY", 1},
                        {"DATE_FORMAT_DD_MM_YYYY_POINT", 2}, {"DATE_FORMAT_DD_MM_YYYY_LINE", 3}}},
        {"TimeFormat", {{"TIME_FORMAT_24_H", 0}, {"TIME_FORMAT_12_H", 1}}},
        {"RankType", {{"ORDINAL", 0}, {"COMPETITION", 1}, {"DENSE", 2}}},
        {"TieMode", {{"TIE_FIRST_HIGHER", 0}, {"TIE_FIRST_LOWER", 1}, {"TIE_ARRIVAL_ORDER", 2}}},
        {"TimePrecision", {{"TIME_PRECISION_SEC", 5}, {"TIME_PRECISION_DEC", 3},
                           {"TIME_PRECISION_CEN", 2}, {"TIME_PRECISION_MIL", 1},
                           {"TIME_PRECISION_DMIL", 0}}},
        {"PointPrecision", {{"POINT_PRECISION_UNIT", 50000}, {"POINT_PRECISION_CEN", 500},
                            {"POINT_PRECISION_MIL", 50}, {"POINT_PRECISION_DEC", 5000}}},
        {"PenaltyMode", {{"NO_PENALTY", 0}, {"PENALTY_MODE_POINT", 1}, {"PENALTY_MODE_TIME", 2}}},
        {"PenaltyOrder", {{"PENALTY_DESC", 0}, {"PENALTY_ASC", 1}}},
        {"ReferenceTimeType", {{"TEMPO_DI_RIFERIMENTO_LAP", 0}, {"TEMPO_DI_RIFERIMENTO_SPLIT", 1},
                               {"TEMPO_DI_RIFERIMENTO_ORA", 2}, {"MAX_TEMPO_RIFERIMENTO", 3}}},
        {"DisplayMode", {{"SHOW_MANCHE", 0}, {"SHOW_TOTAL", 1}, {"SHOW_LAP", 2},
                         {"SHOW_COUNTDOWN", 3}, {"SHOW_GROUP", 4}, {"SHOW_GUNDERSEN", 5},
                         {"SHOW_GAP", 6}, {"SHOW_FORERUNNER", 7}, {"NO_DISPLAY_MODE", 8}}},
        {"LastLapsMode", {{"NO_TAKE_LAPS", 0}, {"TAKE_LAPS", 1}, {"TAKE_LAPS_WITHOUT", 2},
                          {"TAKE_LAPS_ALL", 3}, {"TAKE_LAPS_WITHOUT_ALL", 4}}},
        {"PenaltyPointVisualizationMode", {{"PEN", 0}, {"PTS", 1}}},
        {"QKeys", {
            {"QNO_KEY", 0},
            {"QKEY_0", 48}, {"QKEY_1", 49}, {"QKEY_2", 50}, {"QKEY_3", 51}, {"QKEY_4", 52},
            {"QKEY_5", 53}, {"QKEY_6", 54}, {"QKEY_7", 55}, {"QKEY_8", 56}, {"QKEY_9", 57},
            {"QKEY_SPACE", 160}, {"QKEY_ESCAPE", 16777216}, {"QKEY_BACK", 16777219},
            {"QKEY_ENTER", 16777221}, {"QKEY_RETURN", 16777220},
            {"QKEY_ARR_UP", 16777235}, {"QKEY_ARR_DOWN", 16777237},
            {"QKEY_ARR_LEFT", 16777234}, {"QKEY_ARR_RIGHT", 16777236},
            {"QKEY_F1", 16777264}, {"QKEY_F2", 16777265}, {"QKEY_F3", 16777266},
            {"QKEY_F4", 16777267}, {"QKEY_F5", 16777268}, {"QKEY_F6", 16777269},
            {"QKEY_F7", 16777270}, {"QKEY_F8", 16777271}, {"QKEY_F9", 16777272},
            {"QKEY_MENU", 16777301}, {"QKEY_ALT", 16777251},
            {"QKEY_A", 16777269}, {"QKEY_B", 16777270}, {"QKEY_C", 16777271},
            {"QKEY_D", 16777272}, {"QKEY_E", 16777273}, {"QKEY_F", 16777274},
            {"QKEY_BDISP", 16777275}, {"QKEY_MIC", 16777250}, {"QKEY_PAPER", 16908290},
            {"QKEY_PAUSE", 16777224}, {"QKEY_LIGHT", 16777254},
            {"QKEY_LK_START", 16777276}, {"QKEY_TMP_START", 16777277},
            {"QKEY_LK_STOP", 16777278}, {"QKEY_TMP_STOP", 16777279},
            {"QKEY_LK_LAP", 16777280}, {"QKEY_TMP_LAP", 16777281},
            {"QKEY_LK_AUX", 16777282}, {"QKEY_TMP_AUX", 16777283},
            {"QKEY_ON_OFF", 16777399}, {"QKEY_SPECIAL", 16777426}}},
        {"QTimeFormatMode", {{"QFMT_RUNNING", 8192}, {"QFMT_CRONO", 16384}, {"QFMT_GAP", 32768},
                             {"QRIGHT_OVERWRITE", 32}, {"QLEFT_OVERWRITE", 64},
                             {"QRIGHT_SPACES", 128}, {"QFMT_CRONO_RIGHT_OVERWRITE", 16416}}},
        {"EventFlag", {{"QKEYB", 64}, {"QANN", 32}, {"QNP", 128}, {"QNA", 256}, {"QSQ", 512},
                       {"QFG", 4096}, {"QEL", 8192}, {"QSKIPPED", 32768},
                       {"QPISTA_R", 536870912}, {"QPISTA_B", 1073741824},
                       {"QSWIMMING_MANUAL", 33554432}, {"QSWIMMING_AUTO", 67108864},
                       {"QSWIMMING_3_MANUAL", 134217728}, {"QWAS_LOCKED", 8388608},
                       {"QFORERUNNER", 524288}}},
        {"RankFlag", {{"QRANK_OUT_AFTER_PHASE1", 1}, {"QRANK_PREV_MANCHE", 4}, {"QRANK_EL", 8},
                      {"QRANK_SQ", 16}, {"QRANK_NA", 32}, {"QRANK_NP", 64}, {"QRANK_FG", 128},
                      {"QRANK_FORERUNNER", 256}, {"QRANK_SPLIT", 512}, {"QRANK_JG", 1024}}},
        {"RadioType", {{"STANDARD_RADIO_TYPE", 0}, {"QUELLIN_RADIO_TYPE", 1},
                       {"SARVEL_RADIO_TYPE", 2}, {"MIRAVO_RADIO_TYPE", 3}, {"BT_RADIO_TYPE", 4}}},
        {"QuessaTrigger", {{"QSA_TRIGGER_DISABLED", 0}, {"QSA_TRIGGER_IMMEDIATE", 1},
                           {"QSA_TRIGGER_NEAR", 2}, {"QSA_TRIGGER_FAR", 3},
                           {"QSA_TRIGGER_VERY_FAR", 4}}},
        {"TavicorDisplayboardMode", {{"TAVICOR_COUNTDOWN_MODE", 0},
                                     {"TAVICOR_DISPLAYBOARD_MODE", 1}}},
        {"EmulatorDisplayboardType", {{"EMULATOR_DISP_TYPE_ALPHA", 0},
                                      {"EMULATOR_DISP_TYPE_GRAPHIC", 1}}},
        {"EmulatorQuellinType", {{"EMULATOR_QUELLIN_TYPE", 0}, {"EMULATOR_QUELLIN_RADIO_TYPE", 1}}},
        {"ClimaMode", {{"NO_CLIMA", 0}, {"CLIMA_GMX500", 1}}},
        {"SynchronizationOrigin", {{"NO_SYNCH_ORIGIN", 0}, {"SYNC_GPS_CONTINUOUS_ORIGIN", 1},
                                   {"SYNC_GPS_ONE_TIME_ORIGIN", 2}, {"SYNC_NET_ORIGIN", 3},
                                   {"SYNC_LINE_ORIGIN", 4}, {"SYNC_BUTTON_ORIGIN", 5},
                                   {"SYNC_KRD_ORIGIN", 6}}},
        {"BTTimeBaseSynchSource", {{"TB_SYNC_SOURCE_NONE", 0}, {"TB_SYNC_SOURCE_LINE", 1},
                                   {"TB_SYNC_SOURCE_DORVELH", 2}, {"TB_SYNC_SOURCE_GPS_ONE_TIME", 3},
                                   {"TB_SYNC_SOURCE_GPS_CONTINUOUS", 4}}},
    }};
}

// EditStatus is laid out in groups of four, for start, lap and stop, each in the order disabled,
// enabled, active, suspended. LAP_EDIT_ACTIVE is thus 1 * 4 + 2 = 6. A state added inside one
// group would shift the groups after it.
HolderTable siEnumTable()
{
    // MAX_SKIP_MODE (4) and MAX_LAP_MODE (2) equal the number of real modes before them, so adding
    // a mode ahead of either one moves it as well.
    return {"SIEnum", &SIEnum::staticMetaObject, {
        {"EditStatus", {
            {"START_EDIT_DISABLED", 0}, {"START_EDIT_ENABLED", 1}, {"START_EDIT_ACTIVE", 2},
            {"START_EDIT_SUSPENDED", 3}, {"LAP_EDIT_DISABLED", 4}, {"LAP_EDIT_ENABLED", 5},
            {"LAP_EDIT_ACTIVE", 6}, {"LAP_EDIT_SUSPENDED", 7}, {"STOP_EDIT_DISABLED", 8},
            {"STOP_EDIT_ENABLED", 9}, {"STOP_EDIT_ACTIVE", 10}, {"STOP_EDIT_SUSPENDED", 11}}},
        {"UiStatus", {
            {"STATUS_DEFAULT", 0}, {"STATUS_START_SELECTED", 1}, {"STATUS_START_NUMBER_EDIT", 2},
            {"STATUS_START_NUMBER_EVENT_NO_NUMBER_EDIT", 3},
            {"STATUS_START_NUMBER_NO_TIME_EDIT", 4}, {"STATUS_START_TIME_EDIT", 5},
            {"STATUS_START_TIME_EDIT_NO_EVENT", 6}, {"STATUS_START_RUN_EDIT", 7},
            {"STATUS_START_RUN_NO_TIME_EDIT", 8}, {"STATUS_START_CATEGORY_EDIT", 9},
            {"STATUS_LAP_SELECTED", 10}, {"STATUS_LAP_NUMBER_EDIT", 11}, {"STATUS_LAP_EDIT", 12},
            {"STATUS_LAP_NUMBER_NO_TIME_EDIT", 13}, {"STATUS_LAP_TIME_EDIT", 14},
            {"STATUS_LAP_TIME_EDIT_NO_EVENT", 15}, {"STATUS_STOP_SELECTED", 16},
            {"STATUS_STOP_NUMBER_EDIT", 17}, {"STATUS_STOP_NUMBER_NO_TIME_EDIT", 18},
            {"STATUS_STOP_TIME_EDIT", 19}, {"STATUS_STOP_TIME_EDIT_NO_EVENT", 20},
            {"STATUS_STOP_RUN_EDIT", 21}, {"STATUS_STOP_RUN_NO_TIME_EDIT", 22}}},
        {"SkipMode", {{"NO_AUTOSKIP", 0}, {"SKIP_AUTO", 1}, {"SKIP_SEMIAUTO", 2}, {"SKIP_ALL", 3},
                      {"MAX_SKIP_MODE", 4}}},
        {"LapMode", {{"LAP_MODE_AUTO", 0}, {"LAP_MODE_MANUAL", 1}, {"MAX_LAP_MODE", 2}}},
        {"RightMenuMode", {{"FAST_EDIT", 0}, {"NEXT_TO", 1}}},
    }};
}

// Status is copied from the shared list, while UiStatus is spelled out because its numbering
// belongs to this holder: STATUS_REVIEW is 6 here and 4 in SJEnum.
HolderTable ssEnumTable()
{
    return {"SSEnum", &SSEnum::staticMetaObject, {
        {"Configuration", {{"NORMAL_MODE_CRONO_BASE", 0}, {"COUNTDOWN", 1}, {"STOPCOUNTDOWN", 2},
                           {"CONFIGURATION_60M", 3}, {"CONFIGURATION_100M", 4},
                           {"AUTOMOBILISMO", 5}, {"CRONO_BASE_PARTITA", 6},
                           {"CRONO_IPPODROMI", 7}}},
        {"Status", courseStatus},
        {"UiStatus", {{"STATUS_DEFAULT", 0}, {"STATUS_EDIT_BIB_NUMBER", 1}, {"STATUS_EDIT_RUN", 2},
                      {"STATUS_EDIT_TIME", 3}, {"STATUS_EDIT_TIME_MODE", 4},
                      {"STATUS_EDIT_LAP", 5}, {"STATUS_REVIEW", 6}}},
    }};
}

// This holder has no Status or UiStatus, so code that works across holders cannot assume that
// those enumerations exist. RightMenuMode also has keys of its own here.
HolderTable poEnumTable()
{
    return {"POEnum", &POEnum::staticMetaObject, {
        {"Configuration", {{"NO_ASSEGNAZIONE_PETTORALI", 0}, {"ASSEGNAZIONE_PETTORALI", 1},
                           {"AUTOSTORICHE", 2}, {"START_MODE", 3}}},
        {"RightMenuMode", {{"STATIONS", 0}, {"EVENTS_TO_HANDLE", 1}}},
        {"BibMode", {{"BIB_MODE_CLEAR_BIB", 0}, {"BIB_MODE_MAINTAIN_BIB", 1},
                     {"BIB_MODE_INCREASE_BIB", 2}, {"BIB_MODE_DECREASE_BIB", 3}}},
    }};
}

// Status starts with IDLE, which pushes RESET_STATE to 1 and makes the numbers incompatible with
// the other course holders. COUNTDOWN is 8 in this Status but 1 in the SSEnum Configuration; the
// keys can coexist because they live in different classes.
HolderTable sjEnumTable()
{
    return {"SJEnum", &SJEnum::staticMetaObject, {
        {"ConcourseType", {{"ONE_PHASE", 0}, {"TWO_PHASES_CONS", 1}, {"TWO_PHASES_SEP", 2},
                           {"BARRAGE", 3}, {"POINTS_RACE", 4},
                           {"POINTS_RACE_WITH_CON_ELIMINATED", 5}}},
        {"Status", {{"IDLE", 0}, {"RESET_STATE", 1}, {"WAITING", 2}, {"WAITING_NO_COUNTDOWN", 3},
                    {"IDLE_COUNTDOWN", 4}, {"IDLE_RUN", 5}, {"IDLE_AND_CONFIRM", 6},
                    {"BARRAGE_PAUSE", 7}, {"COUNTDOWN", 8}, {"COUNTDOWN_2", 9},
                    {"HORSE_RUNNING", 10}, {"HORSE_RUNNING_1", 11}, {"HORSE_RUNNING_2", 12},
                    {"HORSE_ARRIVED", 13}, {"RUNNING_STOPPED", 14}, {"COUNTDOWN_STOPPED", 15}}},
        {"UiStatus", {{"STATUS_DEFAULT", 0}, {"STATUS_EDIT_BIB_NUMBER", 1}, {"STATUS_EDIT_RUN", 2},
                      {"STATUS_EDIT_PHASE_1", 3}, {"STATUS_REVIEW", 4}}},
        {"PhaseRankType", {{"BASED_ON_2ND_PHASE", 0}, {"BASED_ON_TOTAL", 1},
                           {"BASED_ON_1ST_PHASE", 2}, {"BASED_ON_POINT_SECOND_AND_TIME_FIRST", 3},
                           {"BASED_ON_OPTIMAL_TIME_ONE_SIDE", 4},
                           {"BASED_ON_OPTIMAL_TIME_DOUBLE_SIDE", 5}}},
        {"WhenAddPenTabC", {{"ADD_TABLE_C_AT_END", 0}, {"ADD_TABLE_C_IMMEDIATLY", 1},
                            {"ADD_TABLE_C_AS_TIME_CORRECTION", 2}}},
        {"WhenAddTime", {{"NO_ADD_TIMES", 0}, {"ADD_TIME_AND_PENALTY_AT_BEGINNING", 1},
                         {"ADD_TIME_AND_PENALTY_AT_END", 2}, {"ADD_ONLY_PENALTY_AT_BEGINNING", 3},
                         {"ADD_ONLY_PENALTY_AT_END", 4}, {"ADD_ONLY_TIME_AT_BEGINNING", 5},
                         {"ADD_ONLY_TIME_AT_END", 6}}},
        {"UISelectionMode", {{"UI_NO_SELECTION_MODE", 0}, {"UI_PENALTY", 1},
                             {"UI_TIME_CORRECTION", 2}}},
        {"RightMenuMode", {{"START_LIST", 0}, {"LOCKED_EVENTS", 1}}},
    }};
}

// FlagRace and FlagLane hold single bits that can be combined: present and armed gives 1 + 8192 =
// 8193, a value with no key of its own. TOTAL_SIDES (2) counts the two real sides and is followed
// by NO_SIDE (3), so it is not the last value. QMAX_ATHLETE_NUMBER is 29999 here against 59999 in
// Qiv3Enum, which makes the holder prefix significant.
HolderTable swEnumTable()
{
    // Enumerations of one holder share the class scope because they are unscoped, so a key can
    // appear only once across all of these lists. The prefixes keep EVENT_SERIE and
    // EVENT_TYPE_STOP, for example, from colliding with later additions.
    return {"SWEnum", &SWEnum::staticMetaObject, {
        {"Configuration", {{"CONFIGURAZIONE_MANUALE", 0}, {"CONFIGURAZIONE_AUTOMATICO_1_LATO", 1},
                           {"CONFIGURAZIONE_AUTOMATICO_2_LATI", 2},
                           {"CONFIGURAZIONE_AUTOMATICO_2_LATI_START", 3},
                           {"CONFIGURAZIONE_3_MANUALI_1_LATO", 4},
                           {"CONFIGURAZIONE_3_MANUALI_2_LATI", 5},
                           {"CONFIGURAZIONE_CANOTTAGGIO", 6},
                           {"CONFIGURAZIONE_CANOTTAGGIO_SENZA_NUMERI", 7},
                           {"CONFIGURAZIONE_CLIMBING", 8}}},
        {"RightMenuMode", {{"MISSING_LIST", 0}, {"TIME_LIST", 1}, {"TIME_SEQUENCE", 2}}},
        {"UiStatus", {{"STATUS_DEFAULT", 0}, {"STATUS_EDIT_START_TIME", 1}}},
        {"Event", {{"EVENT_NONDEF", 0}, {"EVENT_QUALIF", 1}, {"EVENT_OTTAVI", 2},
                   {"EVENT_QUARTI", 3}, {"EVENT_SEMIFI", 4}, {"EVENT_FINALI", 5},
                   {"EVENT_SERIE", 6}}},
        {"Sex", {{"SEX_NONDEF", 0}, {"SEX_MASCHI", 1}, {"SEX_FEMMINE", 2}, {"SEX_MISTI", 3}}},
        {"Style", {{"STYLE_NONDEF", 0}, {"STYLE_LIBERO", 1}, {"STYLE_RANA", 2}, {"STYLE_DORSO", 3},
                   {"STYLE_FARFALLA", 4}, {"STYLE_DELFINO", 5}, {"STYLE_MISTI", 6},
                   {"STYLE_C1", 7}, {"STYLE_C2", 8}, {"STYLE_C4", 9}, {"STYLE_K1", 10},
                   {"STYLE_K2", 11}, {"STYLE_K4", 12}}},
        {"EventType", {{"EVENT_TYPE_NONE", 0}, {"EVENT_TYPE_LAP", 1}, {"EVENT_TYPE_STOP", 2}}},
        {"Side", {{"LEFT_SIDE", 0}, {"RIGHT_SIDE", 1}, {"TOTAL_SIDES", 2}, {"NO_SIDE", 3}}},
        {"StepHeat", {{"INCREASE_STEP_HEAT", 0}, {"DECREASE_STEP_HEAT", 1}}},
        {"StatusLane", {{"STATUS_LANE_ARMATA", 0}, {"STATUS_LANE_INIBITA", 1},
                        {"STATUS_LANE_DISABIL", 2}, {"STATUS_LANE_LIMITE", 3},
                        {"STATUS_LANE_LIMITE_ARRIVATA", 4}, {"STATUS_LANE_ARRIVO", 5},
                        {"STATUS_LANE_ARRIVATA", 6}, {"STATUS_LANE_PRESENTE", 7},
                        {"STATUS_LANE_VUOTA", 8}, {"STATUS_LANE_BLOCCATA", 9},
                        {"STATUS_LANE_RITIRO", 10}, {"STATUS_LANE_SQUAL", 11}}},
        {"PrintoutType", {{"STAMPA_STANDARD", 0}, {"STAMPA_COPIA", 1},
                          {"STAMPA_CLASS_UFFICIALE", 2}, {"STAMPA_CLASS_UFF_LAP", 3},
                          {"STAMPA_CLASS_BATTERIE", 4}, {"STAMPA_CLASS_MANUALI", 5},
                          {"STAMPA_CLASS_TUTTE", 6}}},
        {"Limits", {{"QMAX_CORSIE", 10}, {"QMAX_NUM_BATTERIA", 199},
                    {"QMAX_ATHLETE_NUMBER", 29999}}},
        {"FlagRace", {{"FLAG_RACE_READY", 1}, {"FLAG_RACE_STARTED", 2},
                      {"FLAG_RACE_FINISH_ONE", 4}, {"FLAG_RACE_FINISH_ALL", 8},
                      {"FLAG_RACE_PRINTED", 16}, {"FLAG_RACE_SET", 32},
                      {"FLAG_RACE_ROW_SELECTED", 64}}},
        {"FlagLane", {{"FLAG_LANE_PRESENTE", 1}, {"FLAG_LANE_ABITATA", 2},
                      {"FLAG_LANE_PARTITA", 4}, {"FLAG_LANE_IN_ARRIVO", 8},
                      {"FLAG_LANE_ARRIVATA", 16}, {"FLAG_LANE_SQUALIFICATO", 32},
                      {"FLAG_LANE_PRIMO_IMPULSO", 64}, {"FLAG_LANE_SECONDO_IMPULSO", 128},
                      {"FLAG_LANE_TERZO_IMPULSO", 256}, {"FLAG_LANE_RITIRATO", 512},
                      {"FLAG_LANE_LOCKED", 1024}, {"FLAG_LANE_LIMITE", 2048},
                      {"FLAG_LANE_VARIATA", 4096}, {"FLAG_LANE_ARMATA", 8192}}},
        {"ArmedStart", {{"ARMED_START_NOT_ENABLED", 0}, {"START_ARMED", 1},
                        {"START_NOT_ARMED", 2}}},
    }};
}

// Three of the lists are the shared constants; editing one of them to suit this holder would also
// change the expectation for DTEnum. UiStatus has a single key but is still listed, since the
// holder test compares the complete set of enumerations.
HolderTable psEnumTable()
{
    return {"PSEnum", &PSEnum::staticMetaObject, {
        {"Configuration", {{"CONFIGURAZIONE_SNOWBOARD", 0}, {"CONFIGURAZIONE_SCI_ALPINO", 1},
                           {"CONFIGURAZIONE_RALLY", 2}, {"CONFIGURAZIONE_STAFFETTA", 3},
                           {"CONFIGURAZIONE_ROCKSPEED", 4}, {"CONFIGURAZIONE_DRAGSTER", 5}}},
        {"Status", courseStatus},
        {"UiStatus", {{"STATUS_DEFAULT", 0}}},
        {"StartMode", {{"START_SDOPPIATO", 0}, {"START_UNICO", 1}, {"START_NON_PRESENTE", 2}}},
        {"DragsterMode", {{"DRAGSTER_PARTENZA_SPORT", 0}, {"DRAGSTER_PARTENZA_PRO", 1},
                          {"DRAGSTER_PARTENZA_SPORT_MANUALE", 2},
                          {"DRAGSTER_PARTENZA_PRO_MANUALE", 3}}},
        {"Limits", {{"QMAX_RUN_NUMBER_PHASE_PARALLEL", 3}}},
        {"RunPhaseBracket", runPhaseBracket},
        {"RightMenuMode", bracketRightMenuMode},
    }};
}

// The Configuration keys start with CONFIGURATIONE_, while those of PSEnum start with
// CONFIGURAZIONE_, and the rally entry is 3 here but 2 there. Lookups by key are exact, so neither
// the text nor the number can be carried from one holder to the other.
HolderTable dtEnumTable()
{
    return {"DTEnum", &DTEnum::staticMetaObject, {
        {"Configuration", {{"CONFIGURATIONE_CICLISMO", 0}, {"CONFIGURATIONE_PATTINAGGIO", 1},
                           {"CONFIGURATIONE_PATTINAGGIO_QUAD", 2}, {"CONFIGURATIONE_RALLY", 3}}},
        {"Color", {{"NO_COLOR", 0}, {"RED", 1}, {"BLUE", 2}, {"WHITE", 3}, {"GREEN", 4},
                   {"YELLOW", 5}}},
        {"Status", courseStatus},
        {"UiStatus", {{"STATUS_DEFAULT", 0}, {"STATUS_ADD_LAP", 1}, {"STATUS_REMOVE_LAP", 2},
                      {"STATUS_DELETE_ITEM", 3}, {"STATUS_DNF_ITEM", 4}}},
        {"Limits", {{"QMAX_RUN_NUMBER_PHASE_PARALLEL", 3}}},
        {"RunPhaseBracket", runPhaseBracket},
        {"RightMenuMode", bracketRightMenuMode},
        {"ListType", {{"BEFORE_UP", 0}, {"AFTER_UP", 1}, {"BEFORE_DOWN", 2}, {"AFTER_DOWN", 3}}},
    }};
}

// The first four DUStatusType values match the numbers of the shared course status, 0 to 3, but
// carry a DU_ prefix and continue up to 9. A separate list is needed because the keys are compared
// as text.
HolderTable duEnumTable()
{
    return {"DUEnum", &DUEnum::staticMetaObject, {
        {"RunPhaseBracket", runPhaseBracket},
        {"DUStatusType", {{"DU_RESET_STATE", 0}, {"DU_RUNNING_STATE", 1}, {"DU_STOPPED_STATE", 2},
                          {"DU_PAUSE_STATE", 3}, {"DU_REVIEW_STATE", 4}, {"DU_COMING_STOP", 5},
                          {"DU_WAIT_FOR_START", 6}, {"DU_DISACTIVE_STATE", 7},
                          {"DU_SEND_RESULT", 8}, {"DU_FIRST_RUNNING_STATE", 9}}},
    }};
}

// Configuration and Status match VTEnum, but UiStatus does not: STATUS_EDIT_INFO takes 1 here,
// which moves STATUS_EDIT_BIB_NUMBER to 2, where VTEnum has it at 1.
HolderTable tlEnumTable()
{
    return {"TLEnum", &TLEnum::staticMetaObject, {
        {"Configuration", trainingConfiguration},
        {"Status", trainingStatus},
        {"UiStatus", {{"STATUS_DEFAULT", 0}, {"STATUS_EDIT_INFO", 1},
                      {"STATUS_EDIT_BIB_NUMBER", 2}, {"STATUS_EDIT_RUN", 3},
                      {"STATUS_EDIT_TIME", 4}, {"STATUS_SELECT_DNF", 5},
                      {"STATUS_SELECT_ANNUL", 6}, {"STATUS_SELECT_MISSED_GATE", 7},
                      {"STATUS_SELECT_DSQ", 8}, {"STATUS_DRAGGING", 9}}},
    }};
}

// Without the STATUS_EDIT_INFO and STATUS_SELECT_MISSED_GATE entries of TLEnum, later values are
// lower: STATUS_DRAGGING is 7 here and 9 there. The two UiStatus lists must stay separate for that
// reason.
HolderTable vtEnumTable()
{
    return {"VTEnum", &VTEnum::staticMetaObject, {
        {"Configuration", trainingConfiguration},
        {"Status", trainingStatus},
        {"UiStatus", {{"STATUS_DEFAULT", 0}, {"STATUS_EDIT_BIB_NUMBER", 1}, {"STATUS_EDIT_RUN", 2},
                      {"STATUS_EDIT_TIME", 3}, {"STATUS_SELECT_DNF", 4},
                      {"STATUS_SELECT_ANNUL", 5}, {"STATUS_SELECT_DSQ", 6},
                      {"STATUS_DRAGGING", 7}}},
    }};
}

// SerialType numbers the ports, while SerialChannelType gives each one a bit. For types 1 to 5 the
// bit is 1 << (type - 1): SER_USB is 3 and its channel is 1 << 2 = 4. SERIAL_CHANNEL_ALL is 1 + 2
// + 4 + 8 + 16 = 31, so it leaves out the QIV2NET, TAB and MODEM channels.
HolderTable serialEnumTable()
{
    // MAX_SERIAL_TYPE (6) sits in the middle of its list; SER_VIRTUAL, MODEM, SER_ALL and SER_NONE
    // lie above it, so it does not bound the whole enumeration. SerialSpeedType values are the
    // speeds themselves rather than indexes.
    return {"SerialEnum", &SerialEnum::staticMetaObject, {
        {"SerialTickType", {{"SER_TICK_DISABLED", 0}, {"SER_TICK_SEC", 1}, {"SER_TICK_DEC", 2}}},
        {"ProtocolType", {{"CORVANTIS_PROTOCOL", 0}, {"CORVANTIS_QIV2_PROTOCOL", 1},
                          {"ALGE_PROTOCOL", 2}, {"RADIO_MODEM_PROTOCOL", 3},
                          {"FINISHLYNX_PROTOCOL", 4}, {"ALGE_TIMY_PROTOCOL", 5},
                          {"ALGE_8001_PROTOCOL", 6}, {"MAX_PROTOCOL_TYPE", 7}}},
        {"SerialSpeedType", {{"SER_SPEED_1200", 1200}, {"SER_SPEED_2400", 2400},
                             {"SER_SPEED_4800", 4800}, {"SER_SPEED_9600", 9600},
                             {"SER_SPEED_19200", 19200}, {"SER_SPEED_38400", 38400},
                             {"SER_SPEED_57600", 57600}, {"SER_SPEED_115200", 115200}}},
        {"SerialDataType", {{"STANDARD_DATA_TYPE", 0}, {"RADIO_IN", 1}, {"MODEM_OUT", 2}}},
        {"SerialType", {{"SER_PCA", 1}, {"SER_PCB", 2}, {"SER_USB", 3}, {"SERVER_TCP", 4},
                        {"BLUETOOTH", 5}, {"MAX_SERIAL_TYPE", 6}, {"SER_VIRTUAL", 7},
                        {"MODEM", 8}, {"SER_ALL", 9}, {"SER_NONE", 10}}},
        {"SerialChannelType", {{"SERIAL_CHANNEL_NONE", 0}, {"SERIAL_CHANNEL_PCA", 1},
                               {"SERIAL_CHANNEL_PCB", 2}, {"SERIAL_CHANNEL_USB", 4},
                               {"SERIAL_CHANNEL_SERVER_TCP", 8}, {"SERIAL_CHANNEL_BLUETOOTH", 16},
                               {"SERIAL_CHANNEL_ALL", 31}, {"SERIAL_CHANNEL_QIV2NET", 32},
                               {"SERIAL_CHANNEL_TAB", 64}, {"SERIAL_CHANNEL_MODEM", 128}}},
    }};
}

// SemaDisplayboardColor mixes its colours from bits: yellow is red 1 + green 2 = 3, and white is 1
// + 2 + 4 = 7. Blue (4) is declared before yellow (3), and that order is part of the expectation.
// The visualization modes are offset by one, so VISUALIZATION_MODE_7 has the value 6.
HolderTable semaEnumTable()
{
    return {"SemaEnum", &SemaEnum::staticMetaObject, {
        {"SemaColor", {{"NO_SEMA_COLOR", 0}, {"SEMA_COLOR_OFF", 1}, {"SEMA_COLOR_RED", 2},
                       {"SEMA_COLOR_YELLOW", 3}, {"SEMA_COLOR_GREEN", 4}, {"SEMA_COLOR_PIXEL", 5},
                       {"SEMA_COLOR_YELLOW_PIXEL", 6}}},
        {"SemaSound", {{"NO_SEMA_SOUND", 0}, {"SEMA_SOUND_BIP", 1}, {"SEMA_SOUND_BOOP", 2},
                       {"SEMA_SOUND_LONG_BIP", 3}, {"SEMA_SOUND_LONG_BOOP", 4}}},
        {"SemaOffMode", {{"SEMA_OFF_MODE_OFF", 0}, {"SEMA_OFF_MODE_ONLY_RED", 1},
                         {"SEMA_OFF_MODE_BLINKING_RED", 2}, {"SEMA_OFF_MODE_ON", 3}}},
        {"SemaSequenceType", {{"SEMA_SEQUENCE_ALPINE_SKI", 0}, {"SEMA_SEQUENCE_NORDIC_SKI", 1},
                              {"SEMA_SEQUENCE_RALLY", 2}, {"SEMA_SEQUENCE_SHAKEDOWN", 3},
                              {"SEMA_SEQUENCE_PERSONAL_1", 4}, {"SEMA_SEQUENCE_PERSONAL_2", 5},
                              {"SEMA_SEQUENCE_PERSONAL_3", 6},
                              {"SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN", 7},
                              {"SEMA_SEQUENCE_UPHILL_COUNTDOWN", 8}}},
        {"SemaSequenceMode", {{"SEQUENCE_MODE_MANUAL", 0}, {"SEQUENCE_MODE_AUTO", 1},
                              {"SEQUENCE_MODE_AUTOSTART", 2}}},
        {"SemaTabType", {{"TAB_BEEPER_NO_TAB", 0}, {"TAB_BEEPER_QUARN_2", 1},
                         {"TAB_BEEPER_QUARN_4", 2}, {"TAB_BEEPER_VENDRIX", 3},
                         {"TAB_BEEPER_ZINTEL", 4}}},
        {"SemaDisplayboardMode", {{"COUNTDOWN_MODE", 0}, {"DISPLAYBOARD_MODE", 1}}},
        {"SemaVisualizationMode", {{"VISUALIZATION_MODE_1", 0}, {"VISUALIZATION_MODE_2", 1},
                                   {"VISUALIZATION_MODE_3", 2}, {"VISUALIZATION_MODE_4", 3},
                                   {"VISUALIZATION_MODE_5", 4}, {"VISUALIZATION_MODE_6", 5},
                                   {"VISUALIZATION_MODE_7", 6}, {"MAX_VISUALIZATION_MODE", 7}}},
        {"SemaBrightnessMode", {{"AUTO_BRIGHTNESS", 0}, {"MANUAL_BRIGHTNESS", 1}}},
        {"SemaDisplayboardColor", {{"DISP_COLOR_OFF", 0}, {"DISP_COLOR_RED", 1},
                                   {"DISP_COLOR_GREEN", 2}, {"DISP_COLOR_BLUE", 4},
                                   {"DISP_COLOR_YELLOW", 3}, {"DISP_COLOR_WHITE", 7}}},
    }};
}

// ModemSerialType reuses key names from SerialEnum with partly different numbers: SER_PCA and
// SER_PCB agree, but SER_NONE is 0 here and 10 there. A port number must not be passed between the
// two without conversion.
HolderTable modemEnumTable()
{
    // Up to value 20 the command states come in pairs, sending on the odd number and sent on the
    // next even one, as in SENDING_ATE 5 and SENT_ATE 6. The pattern ends at SENDING_ATCSQ (21),
    // which is followed directly by READY (22).
    return {"ModemEnum", &ModemEnum::staticMetaObject, {
        {"ModemType", {{"MODEM_TYPE_DISABLED", 0}, {"MODEM_TYPE_CALLING", 1},
                       {"MODEM_TYPE_SMS", 2}}},
        {"ModemSerialType", {{"SER_NONE", 0}, {"SER_PCA", 1}, {"SER_PCB", 2}, {"MODEM_USB", 3}}},
        {"ModemStatus", {
            {"MODEM_STATUS_RESET", 0}, {"MODEM_STATUS_SENDING_AT", 1}, {"MODEM_STATUS_SENT_AT", 2},
            {"MODEM_STATUS_SENDING_ATF", 3}, {"MODEM_STATUS_SENT_ATF", 4},
            {"MODEM_STATUS_SENDING_ATE", 5}, {"MODEM_STATUS_SENT_ATE", 6},
            {"MODEM_STATUS_SENDING_ATCREG", 7}, {"MODEM_STATUS_SENT_ATCREG", 8},
            {"MODEM_STATUS_SENDING_ATCNUM", 9}, {"MODEM_STATUS_SENT_ATCNUM", 10},
            {"MODEM_STATUS_SENDING_ATCMGF", 11}, {"MODEM_STATUS_SENT_ATCMGF", 12},
            {"MODEM_STATUS_SENDING_ATCSMS", 13}, {"MODEM_STATUS_SENT_ATCSMS", 14},
            {"MODEM_STATUS_SENDING_ATCNMI", 15}, {"MODEM_STATUS_SENT_ATCNMI", 16},
            {"MODEM_STATUS_SENDING_ATCMGL", 17}, {"MODEM_STATUS_SENT_ATCMGL", 18},
            {"MODEM_STATUS_SENDING_ATCOPS", 19}, {"MODEM_STATUS_SENT_ATCOPS", 20},
            {"MODEM_STATUS_SENDING_ATCSQ", 21}, {"MODEM_STATUS_READY", 22},
            {"MODEM_STATUS_IN_CALLING", 23}, {"MODEM_STATUS_CONNECTED_CALL", 24},
            {"MODEM_STATUS_CONNECTED_ANSWER", 25}, {"MODEM_STATUS_INCOMING_CALL", 26},
            {"MODEM_STATUS_WAITING_ANSWER_INCOMING_CALL", 27},
            {"MODEM_STATUS_SENDING_HEADER_MSG", 28}, {"MODEM_STATUS_SENDING_MSG", 29},
            {"MODEM_STATUS_CHECK_SENDING_MSG", 30}, {"MODEM_STATUS_WAIT_AFTER_MESSAGE", 31},
            {"MODEM_STATUS_CHECK_ERROR", 32}, {"MODEM_STATUS_SENDING_CMGD", 33}}},
    }};
}

// Continuous is 1 and one-time is 2 in BTDevicesGPSSyncMode, the reverse of GPSSyncMode in
// GPSEnum. Casting between the two would swap the modes although the keys read the same.
HolderTable btDevicesEnumTable()
{
    return {"BTDevicesEnum", &BTDevicesEnum::staticMetaObject, {
        {"BTDevicesGPSSyncMode", {{"GPS_SYNC_NONE", 0}, {"GPS_SYNC_CONTINUOUS", 1},
                                  {"GPS_SYNC_ONE_TIME", 2}, {"GPS_SYNC_OFF", 3}}},
        {"BTDevicesGPSSyncStatus", {{"GPS_SYNC_STATUS_READY", 0},
                                    {"GPS_SYNC_STATUS_WAIT_FOR_SYNC", 1},
                                    {"GPS_SYNC_STATUS_SYNCHED", 2},
                                    {"GPS_SYNC_STATUS_SYNC_OUT_OF_RANGE", 3}}},
    }};
}

// One-time comes before continuous here, unlike in BTDevicesEnum, and there is no GPS_SYNC_OFF.
// The order must not be aligned with the other holder, because each list mirrors its own class.
HolderTable gpsEnumTable()
{
    return {"GPSEnum", &GPSEnum::staticMetaObject, {
        {"GPSSyncMode", {{"GPS_SYNC_NONE", 0}, {"GPS_SYNC_ONE_TIME", 1},
                         {"GPS_SYNC_CONTINUOUS", 2}}},
    }};
}

// The single list from which both parameterized suites draw. A new holder needs its own table
// function and an entry here; without the entry neither suite looks at it.
const std::vector<HolderTable>& allHolders()
{
    // Built on the first call and kept until the program ends. That lifetime matters because each
    // EnumCase stores a pointer into these tables; a vector built afresh for each call would leave
    // the pointers dangling. Nothing may add to or reorder it afterwards, and const enforces that.
    static const std::vector<HolderTable> holders = {
        qiv3EnumTable(), siEnumTable(),     ssEnumTable(),     poEnumTable(),
        sjEnumTable(),   swEnumTable(),     psEnumTable(),     dtEnumTable(),
        duEnumTable(),   tlEnumTable(),     vtEnumTable(),     serialEnumTable(),
        semaEnumTable(), modemEnumTable(),  btDevicesEnumTable(), gpsEnumTable(),
    };
    return holders;
}

// One enumeration of one holder, flattened so that each gets its own test and a failure in one
// does not hide the others.
struct EnumCase
{
    // Meta-object of the holder, shared with its table and not owned.
    const QMetaObject* meta;
    // A copy of the holder name, since an EnumTable does not know which class it belongs to. It is
    // needed for the scope check, the failure text and the test name.
    std::string holder;
    // Not owned and never null: it points into the static list from allHolders(), so copying a
    // case does not copy the keys.
    const EnumTable* table;
};

// Flattens holders and their enumerations into one list, keeping their order. A holder with three
// enumerations, such as SSEnum, yields three cases.
std::vector<EnumCase> allEnumCases()
{
    std::vector<EnumCase> cases;
    // Both loops must bind by reference. Iterating by value would store the address of a loop copy
    // that dies at the end of each pass, whereas the references lead to elements of the static
    // list.
    for (const HolderTable& holder : allHolders())
        for (const EnumTable& table : holder.enums)
            cases.push_back({holder.meta, holder.name, &table});
    return cases;
}

// Lists the enumerations a class registers itself, leaving out those of its base classes, so that
// the expected tables need not mention anything from QObject.
std::vector<std::string> enumeratorNames(const QMetaObject& meta)
{
    std::vector<std::string> names;
    // The count includes inherited enumerators and the offset is how many of them there are. With
    // two inherited and three own ones the offset is 2 and the count 5, so the loop visits 2, 3
    // and 4. Starting at 0 would put the inherited names first.
    for (int i = meta.enumeratorOffset(); i < meta.enumeratorCount(); ++i)
        names.emplace_back(meta.enumerator(i).name());
    return names;
}

// Reads an enumeration back in the same form as the expected tables, so that one comparison covers
// keys, values, order and number of entries.
KeyValues keysOf(const QMetaEnum& metaEnum)
{
    KeyValues keys;
    // Walks by index rather than looking keys up by value. Keys that share a value, such as
    // QKEY_F6 and QKEY_A, then each keep their own entry with their own name.
    for (int i = 0; i < metaEnum.keyCount(); ++i)
        keys.emplace_back(metaEnum.key(i), metaEnum.value(i));
    return keys;
}

// Finds an enumeration by its unqualified name. The result may be invalid, so a caller that cannot
// rely on the name has to check isValid() first.
QMetaEnum metaEnumOf(const QMetaObject& meta, const char* name)
{
    // An unknown name gives index -1, for which enumerator() returns an invalid QMetaEnum instead
    // of failing. The search also covers base classes, which is why the key test checks the scope
    // as well.
    return meta.enumerator(meta.indexOfEnumerator(name));
}

// GoogleTest finds this overload through the namespace of the argument, so it has to stay in the
// same namespace as the type. Without it, a parameter would be printed as raw bytes.
void PrintTo(const HolderTable& holder, std::ostream* os)
{
    *os << holder.name;
}

// Prints a case in the qualified form, for instance "SWEnum::Side", which is easier to search for
// than the underscore form used in test names.
void PrintTo(const EnumCase& param, std::ostream* os)
{
    *os << param.holder << "::" << param.table->name;
}

// --- Holders: class name and enumerations in declaration order -------------

class EnumHolderTest : public ::testing::TestWithParam<HolderTable>
{
};

// Checks the holder as a whole; the keys are left to EnumKeysTest. This test is the one that
// notices an enumeration added to a class but not to its table, because the key test only visits
// what the tables list.
TEST_P(EnumHolderTest, PublishesItsEnumerationsInDeclarationOrder)
{
    const HolderTable& holder = GetParam();
    // The meta-type names ("Qiv3Enum::VersionType") are built from the class
    // name, so the holder must live in the global namespace.
    EXPECT_STREQ(holder.meta->className(), holder.name.c_str());
    // superClass() gives the immediate parent, so a class inserted between the holder and QObject
    // fails here even though the holder would still be a QObject.
    EXPECT_STREQ(holder.meta->superClass()->className(), "QObject");

    std::vector<std::string> expected;
    for (const EnumTable& table : holder.enums)
        expected.push_back(table.name);
    // Comparing whole vectors catches a missing, extra, renamed or moved enumeration at once, and
    // the failure message shows both lists.
    EXPECT_EQ(enumeratorNames(*holder.meta), expected);
}

// The generator names each test after its holder instead of a running number, so a filter such as
// *Qiv3Enum* keeps working when holders are added or reordered. GoogleTest requires these names to
// be unique, so a holder may appear only once in the list.
INSTANTIATE_TEST_SUITE_P(AllHolders, EnumHolderTest, ::testing::ValuesIn(allHolders()),
                         [](const auto& testInfo) { return testInfo.param.name; });

// --- Enumerations: keys and values in declaration order ---------------------

class EnumKeysTest : public ::testing::TestWithParam<EnumCase>
{
};

// Checks one enumeration in two steps: first that it exists and is registered in the expected way,
// then that its contents match the table.
TEST_P(EnumKeysTest, HasExactlyTheListedKeysAndValuesInOrder)
{
    const EnumCase& param = GetParam();
    const QMetaEnum metaEnum = metaEnumOf(*param.meta, param.table->name.c_str());
    // ASSERT rather than EXPECT, because the later checks would say nothing useful about an
    // invalid enumeration. The streamed text gives the qualified name that was not found.
    ASSERT_TRUE(metaEnum.isValid()) << param.holder << "::" << param.table->name;

    // Confirms that the enumeration was declared in this class and not merely found in a base
    // class by the lookup.
    EXPECT_STREQ(metaEnum.scope(), param.holder.c_str());
    // Even the enumerations with bit values, such as EventFlag and FlagLane, must be registered as
    // plain enumerations. Registering one as a flag type would change this answer although its
    // keys and values stayed the same.
    EXPECT_FALSE(metaEnum.isFlag());
    // An enum class would report itself as scoped. Its keys would then need the enumeration name
    // in C++ code, breaking uses that write only the holder and the key.
    EXPECT_FALSE(metaEnum.isScoped());
    // One comparison covers the complete list, so an added key fails just as a removed or
    // renumbered one does. A key inserted in the middle usually shows as a run of differences from
    // that point on.
    EXPECT_EQ(keysOf(metaEnum), param.table->keys);
}

// allEnumCases() returns a temporary vector and ValuesIn copies its elements; the copied table
// pointers stay valid because they refer to the static holder list.
INSTANTIATE_TEST_SUITE_P(AllEnumerations, EnumKeysTest, ::testing::ValuesIn(allEnumCases()),
                         [](const auto& testInfo) {
                             // Both parts are needed for uniqueness, since names such as
                             // RightMenuMode occur in several holders. The separator is an
                             // underscore because test names cannot contain colons, giving for
                             // example "PSEnum_RightMenuMode".
                             return testInfo.param.holder + "_" + testInfo.param.table->name;
                         });

// --- Lookups where keys share a value ---------------------------------------

TEST(EnumLookupTest, SharedKeyCodesAnswerWithTheFunctionKeyDeclaredFirst)
{
    // The order test above already fixes the position of each key; this one pins down what that
    // position means for a caller. Moving the letter keys ahead of the function keys would change
    // the answers checked below.
    const QMetaEnum keys = metaEnumOf(Qiv3Enum::staticMetaObject, "QKeys");
    // The overlapping pairs only. F1 to F9 run from 16777264 to 16777272 and A to F from 16777269
    // to 16777274, so four codes coincide; QKEY_E and QKEY_F lie above the function keys and are
    // unambiguous.
    const struct
    {
        // Declared first, so it is the answer expected for the shared code.
        const char* functionKey;
        // Declared later: it can be turned into the code, but the code does not lead back to it.
        const char* keypadKey;
        int code;
    } shared[] = {
        {"QKEY_F6", "QKEY_A", 16777269},
        {"QKEY_F7", "QKEY_B", 16777270},
        {"QKEY_F8", "QKEY_C", 16777271},
        {"QKEY_F9", "QKEY_D", 16777272},
    };
    for (const auto& entry : shared) {
        // Adds the letter key to each failure message inside the loop, since the expectations look
        // alike for every pair.
        SCOPED_TRACE(entry.keypadKey);
        // The lookup returns the first key whose value matches, so 16777269 answers QKEY_F6 and
        // not QKEY_A. A code without a key gives a null pointer, which EXPECT_STREQ reports as a
        // mismatch rather than reading through it.
        EXPECT_STREQ(keys.valueToKey(entry.code), entry.functionKey);
        // Starts as false so that only a successful lookup can make the check below pass.
        bool found = false;
        // keyToValue() returns -1 for an unknown key, and -1 can also be a real value, as
        // QEMPTY_DATA shows in another enumeration. The separate flag tells the two situations
        // apart.
        EXPECT_EQ(keys.keyToValue(entry.keypadKey, &found), entry.code);
        EXPECT_TRUE(found);
        // Completes the picture for the pair: both names convert to the same code, and only the
        // way back from code to name favours one of them.
        EXPECT_EQ(keys.keyToValue(entry.functionKey), entry.code);
    }
}

} // namespace
