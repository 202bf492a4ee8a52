/*
 * Groups three sets of numeric codes in a QObject and registers each with Q_ENUM, so that Qt's
 * meta-object system can turn a value into its name and back. Each value is written out, so moving
 * an enumerator does not change its number.
 */
#pragma once

#include <QObject>

// Codes of the simple stopwatch program.
class SSEnum : public QObject
{
    Q_OBJECT

public:
    explicit SSEnum(QObject* parent = nullptr) : QObject(parent) {}

    enum Configuration {
        NORMAL_MODE_CRONO_BASE = 0,
        COUNTDOWN = 1,
        STOPCOUNTDOWN = 2,
        CONFIGURATION_60M = 3,
        CONFIGURATION_100M = 4,
        AUTOMOBILISMO = 5,
        CRONO_BASE_PARTITA = 6,
        CRONO_IPPODROMI = 7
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
        STATUS_DEFAULT = 0,
        STATUS_EDIT_BIB_NUMBER = 1,
        STATUS_EDIT_RUN = 2,
        STATUS_EDIT_TIME = 3,
        STATUS_EDIT_TIME_MODE = 4,
        STATUS_EDIT_LAP = 5,
        STATUS_REVIEW = 6
    };
    Q_ENUM(UiStatus)
};
