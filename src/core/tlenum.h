#pragma once

#include <QObject>

// Codes of the training light program.
class TLEnum : public QObject
{
    Q_OBJECT

public:
    explicit TLEnum(QObject* parent = nullptr) : QObject(parent) {}

    enum Configuration {
        TRAINING = 0,
        RACE = 1
    };
    Q_ENUM(Configuration)

    // Bits of a display row's state word. The "to clear" keys are unions, so
    // a test for the cleared bit also holds for them.
    enum Status {
        STATUS_CLEARED = 1,
        STATUS_TO_CLEAR = 3,
        STATUS_TO_CLEAR_NO_TIME = 7,
        STATUS_RUNNING = 8,
        STATUS_SHOW_LAP = 16,
        STATUS_SHOW_STOP = 32,
        STATUS_SHOW_STOP_TO_PRN = 96,
        STATUS_STARTED = 128,
        STATUS_DNF = 256
    };
    Q_ENUM(Status)

    enum UiStatus {
        STATUS_DEFAULT = 0,
        STATUS_EDIT_INFO = 1,
        STATUS_EDIT_BIB_NUMBER = 2,
        STATUS_EDIT_RUN = 3,
        STATUS_EDIT_TIME = 4,
        STATUS_SELECT_DNF = 5,
        STATUS_SELECT_ANNUL = 6,
        STATUS_SELECT_MISSED_GATE = 7,
        STATUS_SELECT_DSQ = 8,
        STATUS_DRAGGING = 9
    };
    Q_ENUM(UiStatus)
};
