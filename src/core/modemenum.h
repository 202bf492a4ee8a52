#pragma once

#include <QObject>

// Option values and states of the GSM modem.
class ModemEnum : public QObject
{
    Q_OBJECT

public:
    explicit ModemEnum(QObject* parent = nullptr) : QObject(parent) {}

    enum ModemType {
        MODEM_TYPE_DISABLED = 0,
        MODEM_TYPE_CALLING = 1,
        MODEM_TYPE_SMS = 2
    };
    Q_ENUM(ModemType)

    // Not the serial lines' indices: here SER_NONE is 0.
    enum ModemSerialType {
        SER_NONE = 0,
        SER_PCA = 1,
        SER_PCB = 2,
        MODEM_USB = 3
    };
    Q_ENUM(ModemSerialType)

    // A sending and a sent state per set-up command (AT+CSQ has no sent
    // state), then the ready state and those of calls and messages.
    enum ModemStatus {
        MODEM_STATUS_RESET = 0,
        MODEM_STATUS_SENDING_AT = 1,
        MODEM_STATUS_SENT_AT = 2,
        MODEM_STATUS_SENDING_ATF = 3,
        MODEM_STATUS_SENT_ATF = 4,
        MODEM_STATUS_SENDING_ATE = 5,
        MODEM_STATUS_SENT_ATE = 6,
        MODEM_STATUS_SENDING_ATCREG = 7,
        MODEM_STATUS_SENT_ATCREG = 8,
        MODEM_STATUS_SENDING_ATCNUM = 9,
        MODEM_STATUS_SENT_ATCNUM = 10,
        MODEM_STATUS_SENDING_ATCMGF = 11,
        MODEM_STATUS_SENT_ATCMGF = 12,
        MODEM_STATUS_SENDING_ATCSMS = 13,
        MODEM_STATUS_SENT_ATCSMS = 14,
        MODEM_STATUS_SENDING_ATCNMI = 15,
        MODEM_STATUS_SENT_ATCNMI = 16,
        MODEM_STATUS_SENDING_ATCMGL = 17,
        MODEM_STATUS_SENT_ATCMGL = 18,
        MODEM_STATUS_SENDING_ATCOPS = 19,
        MODEM_STATUS_SENT_ATCOPS = 20,
        MODEM_STATUS_SENDING_ATCSQ = 21,
        MODEM_STATUS_READY = 22,
        MODEM_STATUS_IN_CALLING = 23,
        MODEM_STATUS_CONNECTED_CALL = 24,
        MODEM_STATUS_CONNECTED_ANSWER = 25,
        MODEM_STATUS_INCOMING_CALL = 26,
        MODEM_STATUS_WAITING_ANSWER_INCOMING_CALL = 27,
        MODEM_STATUS_SENDING_HEADER_MSG = 28,
        MODEM_STATUS_SENDING_MSG = 29,
        MODEM_STATUS_CHECK_SENDING_MSG = 30,
        MODEM_STATUS_WAIT_AFTER_MESSAGE = 31,
        MODEM_STATUS_CHECK_ERROR = 32,
        MODEM_STATUS_SENDING_CMGD = 33
    };
    Q_ENUM(ModemStatus)
};
