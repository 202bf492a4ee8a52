#pragma once

#include <QtGlobal>

// The bits of an event's 64-bit `Flag` word and the masks made of them: the
// one flag table of the whole program. The race database stores the word,
// the devices exchange it, and the user-interface enumerations
// (Qiv3Enum::EventFlag, EventsListsProxyModel::FlagType) publish these same
// values under their own names; nothing else spells a flag value.
//
// Every named bit lies in the low 32 bits; the upper 32 are stored and
// exchanged with the rest of the word.
namespace Kx::Qiv3::EventFlags {

// Kind of impulse.
constexpr qint64 START_BIT_FLAG = 1;
constexpr qint64 LAP_BIT_FLAG = 2;
constexpr qint64 STOP_BIT_FLAG = 4;
constexpr qint64 AUX_BIT_FLAG = 8;
constexpr qint64 SPEED_BIT_FLAG = 16;
// Annulled.
constexpr qint64 ANN_FLAG = 32;
// Entered from the keyboard.
constexpr qint64 KEYB_FLAG = 64;
// Not started, not arrived, disqualified.
constexpr qint64 NP_FLAG = 128;
constexpr qint64 NA_FLAG = 256;
constexpr qint64 SQ_FLAG = 512;
// Held on both events while their bib numbers are being exchanged.
constexpr qint64 BIB_SWAP_FLAG = 1024;
// Made by the system itself, not by an input.
constexpr qint64 AUTO_FLAG = 2048;
// Status FG and eliminated.
constexpr qint64 FG_FLAG = 4096;
constexpr qint64 EL_FLAG = 8192;
// Received from the phone app.
constexpr qint64 FROM_APP_FLAG = 16384;
// Skipped: carries a progressive number instead of a bib.
constexpr qint64 SKIPPED_FLAG = 32768;
// Bit 16 is not assigned.
// Made or last changed on this device.
constexpr qint64 OWNER_FLAG = 131072;
// The impulse came over the radio link.
constexpr qint64 RADIO_FLAG = 262144;
// A forerunner's event, and one that no forerunner search may return again.
constexpr qint64 FORERUNNER_FLAG = 524288;
constexpr qint64 USED_FORERUNNER_FLAG = 1048576;
// The raw event has been taken over by a program worker.
constexpr qint64 CONFIRMED_FLAG = 2097152;
constexpr qint64 SKIPPED_LAP_FLAG = 4194304;
// Came from a locked line.
constexpr qint64 QWAS_LOCKED = 8388608;
// Bit 24 is not assigned.
// Swimming touches; in PC-online bit 26 marks an automatic tube impulse, in
// show jumping bits 26 and 27 mark the trials scored with table C.
constexpr qint64 SWIMMING_MANUAL_FLAG = 33554432;
constexpr qint64 SWIMMING_AUTO_FLAG = 67108864;
constexpr qint64 PC_ONLINE_AUTO_TUBE_FLAG = SWIMMING_AUTO_FLAG;
constexpr qint64 SWIMMING_3_MANUAL_FLAG = 134217728;
// Show jumping: out after phase 1.
constexpr qint64 OUT_AFTER_PHASE1_FLAG = 268435456;
// Dual-lane programs: red and blue track. Show jumping: over the maximum
// time of the run, over the maximum time of phase 2. Simple stopwatch: bit
// 29 marks a split.
constexpr qint64 QPISTA_R = 536870912;
constexpr qint64 QPISTA_B = 1073741824;
// Show jumping: over the time limit.
constexpr qint64 BEYOND_TIME_LIMIT_FLAG = 2147483648LL;
// The show jumping program's names of those bits: a trial of a first-phase
// run (of a phase-2 run) scored with table C, out after phase 1, over the
// maximum time of phase 1 (of phase 2), over the time limit.
constexpr qint64 SJ_TABLE_C_PHASE1_FLAG = SWIMMING_AUTO_FLAG;
constexpr qint64 SJ_TABLE_C_PHASE2_FLAG = SWIMMING_3_MANUAL_FLAG;
constexpr qint64 SJ_OUT_AFTER_PHASE1_FLAG = OUT_AFTER_PHASE1_FLAG;
constexpr qint64 SJ_OVER_MAX_TIME_FLAG = QPISTA_R;
constexpr qint64 SJ_OVER_MAX_TIME2_FLAG = QPISTA_B;
constexpr qint64 SJ_OVER_TIME_LIMIT_FLAG = BEYOND_TIME_LIMIT_FLAG;

// The upper 32 bits carry no named flag, but two parts of them have a use:
// bit 37 makes the next change of the event be written even when nothing
// else changed (and is cleared then; the swimming program marks the laps the
// operator inserted with it), and bits 58 to 63 are cleared whenever a
// change touches the event's timing or its NP, NA, ANN or SQ mark.
constexpr qint64 FORCE_WRITE_FLAG = qint64(1) << 37;
constexpr qint64 TIMING_MARK_FLAGS = static_cast<qint64>(0xFC00000000000000ULL);

// Families: the bits that are read and set together (Event::flagFamily,
// Event::setFlagFamily).
// The kind of impulse.
constexpr qint64 KIND_FLAGS = START_BIT_FLAG | LAP_BIT_FLAG | STOP_BIT_FLAG | AUX_BIT_FLAG;
// A forerunner's event, used or not.
constexpr qint64 FORERUNNER_FLAGS = FORERUNNER_FLAG | USED_FORERUNNER_FLAG;
// The swimming touches: manual, automatic pad, three manual times.
constexpr qint64 SWIMMING_TOUCH_FLAGS = SWIMMING_MANUAL_FLAG | SWIMMING_AUTO_FLAG | SWIMMING_3_MANUAL_FLAG;
// Show jumping: the phase of the event (1 or 2) and the time marks its worker
// sets and clears (over the maximum time, of phase 2, over the time limit).
constexpr qint64 SHOW_JUMPING_PHASE_FLAGS = SWIMMING_AUTO_FLAG | SWIMMING_3_MANUAL_FLAG;
constexpr qint64 SHOW_JUMPING_TIME_FLAGS = QPISTA_R | QPISTA_B | BEYOND_TIME_LIMIT_FLAG;

// Named masks.
// Both skipped marks.
constexpr qint64 SKIPPED_FLAGS = SKIPPED_FLAG | SKIPPED_LAP_FLAG;
// Void events: excluded by most searches and by the recovery of unassigned
// events.
constexpr qint64 VOID_EVENT_FLAGS = ANN_FLAG | SKIPPED_FLAGS;
// Events the edit operations leave alone: the void ones and speed impulses.
constexpr qint64 EDIT_EXCLUDED_FLAGS = VOID_EVENT_FLAGS | SPEED_BIT_FLAG;
// Events the passage searches of the station list and of the start mode
// pass over: the void ones, and the speed bit's second impulses, which time
// a speed and are no passage of their own.
constexpr qint64 UNCOUNTED_PASSAGE_FLAGS = VOID_EVENT_FLAGS | SPEED_BIT_FLAG;
// Result status without FG, and every result status.
constexpr qint64 RESULT_STATUS_FLAGS_WITHOUT_FG = NP_FLAG | NA_FLAG | SQ_FLAG | EL_FLAG;
constexpr qint64 RESULT_STATUS_FLAGS = RESULT_STATUS_FLAGS_WITHOUT_FG | FG_FLAG;
// Status bits whose change matters when an event arrives from another
// device.
constexpr qint64 REMOTE_STATUS_FLAGS = ANN_FLAG | RESULT_STATUS_FLAGS | SKIPPED_FLAGS;
// A start that no longer counts: annulled, not started or disqualified.
constexpr qint64 WITHDRAWN_START_FLAGS = ANN_FLAG | NP_FLAG | SQ_FLAG;
// The start the service thread makes for a starting-list entry.
constexpr qint64 AUTO_START_FLAGS = START_BIT_FLAG | AUTO_FLAG;
// Starts that do not count as given: the edit exclusions and forerunners.
constexpr qint64 IGNORED_START_FLAGS = EDIT_EXCLUDED_FLAGS | FORERUNNER_FLAG;
// Not a passage of an athlete: annulled, skipped or a forerunner's.
constexpr qint64 NOT_A_PASSAGE_FLAGS = ANN_FLAG | SKIPPED_FLAG | FORERUNNER_FLAG | USED_FORERUNNER_FLAG;
// A start with none of these opens a run on the course; the forerunner bit
// is decided on its own.
constexpr qint64 NOT_A_START_FLAGS = ANN_FLAG | NP_FLAG | SKIPPED_FLAG | USED_FORERUNNER_FLAG;
// A stop or later passage with none of these closes the run; a not-started
// mark does not keep a run open.
constexpr qint64 NOT_A_CLOSING_FLAGS = ANN_FLAG | SKIPPED_FLAG | USED_FORERUNNER_FLAG;
// The track marks of the dual-lane programs.
constexpr qint64 TRACK_FLAGS = QPISTA_R | QPISTA_B;
// The dual timer's names of bits 25 to 28: a screen-made passage of a marker
// the operator already moved, the stored events of couple A (tracks 1 and
// 2) and of couple B (tracks 3 and 4), and the finish generated for the
// first track of a couple that was deleted or did not arrive.
constexpr qint64 DT_MOVED_MARKER_FLAG = SWIMMING_MANUAL_FLAG;
constexpr qint64 DT_COUPLE_A_FLAG = SWIMMING_AUTO_FLAG;
constexpr qint64 DT_COUPLE_B_FLAG = SWIMMING_3_MANUAL_FLAG;
constexpr qint64 DT_GENERATED_FINISH_FLAG = OUT_AFTER_PHASE1_FLAG;

} // namespace Kx::Qiv3::EventFlags
