/*
 * Gives the start light and start clock options fixed numbers and, through Q_ENUM, names that the
 * meta-object can look up. The class carries no data of its own. Apart from the displayboard
 * colors, which are bits, the values of each enumeration run upwards from 0 without gaps.
 */
#pragma once

#include <QObject>

// Option values of the start light and the start clock.
class SemaEnum : public QObject
{
    Q_OBJECT

public:
    explicit SemaEnum(QObject* parent = nullptr) : QObject(parent) {}

    // These are sequential codes, not bits, and differ from SemaDisplayboardColor: red is 2 here
    // but 1 there, so a value needs mapping, not a cast, between the two. No color (0) and off (1)
    // are separate values.
    enum SemaColor {
        NO_SEMA_COLOR = 0,
        SEMA_COLOR_OFF = 1,
        SEMA_COLOR_RED = 2,
        SEMA_COLOR_YELLOW = 3,
        SEMA_COLOR_GREEN = 4,
        SEMA_COLOR_PIXEL = 5,
        SEMA_COLOR_YELLOW_PIXEL = 6
    };
    Q_ENUM(SemaColor)

    enum SemaSound {
        NO_SEMA_SOUND = 0,
        SEMA_SOUND_BIP = 1,
        SEMA_SOUND_BOOP = 2,
        SEMA_SOUND_LONG_BIP = 3,
        SEMA_SOUND_LONG_BOOP = 4
    };
    Q_ENUM(SemaSound)

    enum SemaOffMode {
        SEMA_OFF_MODE_OFF = 0,
        SEMA_OFF_MODE_ONLY_RED = 1,
        SEMA_OFF_MODE_BLINKING_RED = 2,
        SEMA_OFF_MODE_ON = 3
    };
    Q_ENUM(SemaOffMode)

    enum SemaSequenceType {
        SEMA_SEQUENCE_ALPINE_SKI = 0,
        SEMA_SEQUENCE_NORDIC_SKI = 1,
        SEMA_SEQUENCE_RALLY = 2,
        SEMA_SEQUENCE_SHAKEDOWN = 3,
        SEMA_SEQUENCE_PERSONAL_1 = 4,
        SEMA_SEQUENCE_PERSONAL_2 = 5,
        SEMA_SEQUENCE_PERSONAL_3 = 6,
        SEMA_SEQUENCE_UPHILL_NO_COUNTDOWN = 7,
        SEMA_SEQUENCE_UPHILL_COUNTDOWN = 8
    };
    Q_ENUM(SemaSequenceType)

    enum SemaSequenceMode {
        SEQUENCE_MODE_MANUAL = 0,
        SEQUENCE_MODE_AUTO = 1,
        SEQUENCE_MODE_AUTOSTART = 2
    };
    Q_ENUM(SemaSequenceMode)

    enum SemaTabType {
        TAB_BEEPER_NO_TAB = 0,
        TAB_BEEPER_QUARN_2 = 1,
        TAB_BEEPER_QUARN_4 = 2,
        TAB_BEEPER_VENDRIX = 3,
        TAB_BEEPER_ZINTEL = 4
    };
    Q_ENUM(SemaTabType)

    enum SemaDisplayboardMode {
        COUNTDOWN_MODE = 0,
        DISPLAYBOARD_MODE = 1
    };
    Q_ENUM(SemaDisplayboardMode)

    enum SemaVisualizationMode {
        // The number in the name is one above the value: VISUALIZATION_MODE_3 is 2.
        VISUALIZATION_MODE_1 = 0,
        VISUALIZATION_MODE_2 = 1,
        VISUALIZATION_MODE_3 = 2,
        VISUALIZATION_MODE_4 = 3,
        VISUALIZATION_MODE_5 = 4,
        VISUALIZATION_MODE_6 = 5,
        VISUALIZATION_MODE_7 = 6,
        // A bound, not a mode: valid modes are 0 to 6, and a mode added at the end must raise it.
        MAX_VISUALIZATION_MODE = 7
    };
    Q_ENUM(SemaVisualizationMode)

    enum SemaBrightnessMode {
        AUTO_BRIGHTNESS = 0,
        MANUAL_BRIGHTNESS = 1
    };
    Q_ENUM(SemaBrightnessMode)

    // Red, green and blue bits; yellow and white are their mixtures.
    enum SemaDisplayboardColor {
        DISP_COLOR_OFF = 0,
        DISP_COLOR_RED = 1,
        DISP_COLOR_GREEN = 2,
        DISP_COLOR_BLUE = 4,
        // Yellow is 1 | 2 = 3 and white is 1 | 2 | 4 = 7.
        DISP_COLOR_YELLOW = DISP_COLOR_RED | DISP_COLOR_GREEN,
        DISP_COLOR_WHITE = DISP_COLOR_RED | DISP_COLOR_GREEN | DISP_COLOR_BLUE
    };
    // Registered as a plain enumeration, not as flags, so a key lookup succeeds for exact values
    // only; red with blue (5) has no key.
    Q_ENUM(SemaDisplayboardColor)
};
