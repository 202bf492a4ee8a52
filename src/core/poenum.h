/*
 * Registers the PC-online codes with Qt's meta-object system, so that keys and values can be
 * looked up at run time.
 */
#pragma once

#include <QObject>

// Codes of the PC-online program.
class POEnum : public QObject
{
    Q_OBJECT

public:
    explicit POEnum(QObject* parent = nullptr) : QObject(parent) {}

    enum Configuration {
        NO_ASSEGNAZIONE_PETTORALI = 0,
        ASSEGNAZIONE_PETTORALI = 1,
        AUTOSTORICHE = 2,
        START_MODE = 3
    };
    // Q_ENUM makes the key names part of the lookup, so renaming a key changes its result.
    Q_ENUM(Configuration)

    enum RightMenuMode {
        STATIONS = 0,
        EVENTS_TO_HANDLE = 1
    };
    Q_ENUM(RightMenuMode)

    enum BibMode {
        BIB_MODE_CLEAR_BIB = 0,
        BIB_MODE_MAINTAIN_BIB = 1,
        BIB_MODE_INCREASE_BIB = 2,
        BIB_MODE_DECREASE_BIB = 3
    };
    Q_ENUM(BibMode)
};
