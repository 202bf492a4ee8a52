/*
 * Numbers the editing states, screen states and option modes of the single-start and group-start
 * program. EditStatus is built by a formula, while the others are plain lists counting up from 0.
 * Q_ENUM makes the keys available through the meta-object.
 */
#pragma once

#include <QObject>

// Codes of the single-start and group-start program.
class SIEnum : public QObject
{
    Q_OBJECT

public:
    explicit SIEnum(QObject* parent = nullptr) : QObject(parent) {}

    // 4 x worker (start 0, lap 1, stop 2) + state (disabled, enabled, active,
    // suspended).
    enum EditStatus {
        // The formula works both ways: an active lap is 4 x 1 + 2 = 6, and 11 splits into 11 / 4 =
        // 2 (stop) and 11 % 4 = 3 (suspended). A fifth state would break it for each worker after
        // the first.
        START_EDIT_DISABLED = 0,
        START_EDIT_ENABLED = 1,
        START_EDIT_ACTIVE = 2,
        START_EDIT_SUSPENDED = 3,
        LAP_EDIT_DISABLED = 4,
        LAP_EDIT_ENABLED = 5,
        LAP_EDIT_ACTIVE = 6,
        LAP_EDIT_SUSPENDED = 7,
        STOP_EDIT_DISABLED = 8,
        STOP_EDIT_ENABLED = 9,
        STOP_EDIT_ACTIVE = 10,
        STOP_EDIT_SUSPENDED = 11
    };
    Q_ENUM(EditStatus)

    enum UiStatus {
        // No formula here: start states are 1 to 9, lap states 10 to 15 and stop states 16 to 22.
        // Inserting one in the middle renumbers those after it.
        STATUS_DEFAULT = 0,
        STATUS_START_SELECTED = 1,
        STATUS_START_NUMBER_EDIT = 2,
        STATUS_START_NUMBER_EVENT_NO_NUMBER_EDIT = 3,
        STATUS_START_NUMBER_NO_TIME_EDIT = 4,
        STATUS_START_TIME_EDIT = 5,
        STATUS_START_TIME_EDIT_NO_EVENT = 6,
        STATUS_START_RUN_EDIT = 7,
        STATUS_START_RUN_NO_TIME_EDIT = 8,
        STATUS_START_CATEGORY_EDIT = 9,
        STATUS_LAP_SELECTED = 10,
        STATUS_LAP_NUMBER_EDIT = 11,
        STATUS_LAP_EDIT = 12,
        STATUS_LAP_NUMBER_NO_TIME_EDIT = 13,
        STATUS_LAP_TIME_EDIT = 14,
        STATUS_LAP_TIME_EDIT_NO_EVENT = 15,
        STATUS_STOP_SELECTED = 16,
        STATUS_STOP_NUMBER_EDIT = 17,
        STATUS_STOP_NUMBER_NO_TIME_EDIT = 18,
        STATUS_STOP_TIME_EDIT = 19,
        STATUS_STOP_TIME_EDIT_NO_EVENT = 20,
        STATUS_STOP_RUN_EDIT = 21,
        STATUS_STOP_RUN_NO_TIME_EDIT = 22
    };
    Q_ENUM(UiStatus)

    enum SkipMode {
        NO_AUTOSKIP = 0,
        SKIP_AUTO = 1,
        SKIP_SEMIAUTO = 2,
        SKIP_ALL = 3,
        // One past the last mode; valid values are 0 to 3.
        MAX_SKIP_MODE = 4
    };
    Q_ENUM(SkipMode)

    enum LapMode {
        LAP_MODE_AUTO = 0,
        LAP_MODE_MANUAL = 1,
        MAX_LAP_MODE = 2
    };
    Q_ENUM(LapMode)

    enum RightMenuMode {
        FAST_EDIT = 0,
        NEXT_TO = 1
    };
    Q_ENUM(RightMenuMode)
};
