#pragma once

#include "core/modemenum.h"
#include "events/modemlink.h"
#include "events/raceproperty.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QPair>
#include <QVariantList>
#include <QVector>

#include <boost/optional.hpp>

#include <atomic>
#include <deque>
#include <functional>
#include <vector>

namespace Kx::Qiv3::UI {

class PrintOutput;

// The GSM modem of the open race, driven with AT commands on one serial
// line: in calling mode it dials, answers and hangs up; in message mode it
// sends every qualifying timing event as a scrambled text message to each
// phone number, and lists, decodes and deletes the messages it receives.
// The service thread steps it; the serial input worker hands it the
// modem's replies through the reply operations below. One lock guards the
// queue, the status, the counters and the timers: events are queued on
// timing threads while the service thread sends and replies arrive.
class Modem : public ModemLink
{
    Q_OBJECT
    // The race's modem settings.
    KX_RACE_PLAIN_PROPERTY(bool, printNetTimeModem, setPrintNetTimeModem, false)
    KX_RACE_PLAIN_PROPERTY(bool, forceDisplayboardOnStopModem, setForceDisplayboardOnStopModem, false)
    KX_RACE_PLAIN_PROPERTY(ModemEnum::ModemSerialType, modemSerialType, setModemSerialType, ModemEnum::SER_NONE)
    Q_PROPERTY(ModemEnum::ModemStatus modemStatus READ modemStatus WRITE setStatus NOTIFY modemStatusChanged)
    Q_PROPERTY(QString simNumber READ simNumber NOTIFY simNumberChanged)
    Q_PROPERTY(QString networkOperator READ networkOperator NOTIFY networkOperatorChanged)
    Q_PROPERTY(int networkSignal READ networkSignal NOTIFY networkSignalChanged)
    Q_PROPERTY(bool inMenuSetting READ inMenuSetting WRITE setInMenuSetting NOTIFY inMenuSettingChanged)

public:
    explicit Modem(QObject* parent = nullptr);

    // What the modem reaches outside itself. By default the open race's
    // serial lines and printer, the monotonic clock and the information
    // bar; tests put their own in place.
    struct Ports
    {
        std::function<void(uint mask, const QByteArray& bytes)> send;
        std::function<PrintOutput*()> printer;
        std::function<qint64()> nowMs;
        std::function<void(ulong ms)> sleepMs;
        // A decoded record for line 7, and whether the boards show it as a
        // stop.
        std::function<void(const QByteArray& record, bool forceDisplay)> receiveRecord;
        std::function<void(const QString& text, int ms, const QString& color)> showInfo;
        // The channel code of a physical channel.
        std::function<QByteArray(uint physicalChannel)> channelCode;
        // The open race's program type.
        std::function<int()> programType;
    };
    void setPorts(const Ports& ports);

    static constexpr int SignalUnknown = 99;
    // "AT+CMGS=" with the number must fit the modem's command line; a
    // number is at most this long, an optional "+" and digits.
    static constexpr int MaxPhoneNumberLength = 20;
    static bool isValidPhoneNumber(const QString& number);

    // The line mask and the serial line of a modem serial type.
    static uint channelMaskOf(int modemSerialType);
    static int serialLineOf(int modemSerialType);

    ModemEnum::ModemStatus modemStatus() const;
    // Stores the status; the change signal when it changes.
    void setStatus(ModemEnum::ModemStatus status);
    QString simNumber() const;
    QString networkOperator() const;
    int networkSignal() const;
    bool inMenuSetting() const { return m_inMenuSetting.load(); }
    void setInMenuSetting(bool value);

    // ---- Service thread ----
    void serviceTurn();
    int serviceTurns() const { return m_serviceTurns.load(); }

    // ---- Timing threads ----
    // An event to go out as a text message.
    struct SmsRequest
    {
        char kind = '0';
        uint bibNumber = 0;
        uint run = 0;
        uint physicalChannel = 0;
        uint logicalChannel = 0;
        boost::optional<qint64> ticks;
        qint64 flags = 0;
    };
    // Queues one message per phone number when the event qualifies.
    void enqueueSms(const SmsRequest& request);
    struct SmsItem
    {
        SmsRequest event;
        QString phoneNumber;
        // The event's channel code, looked up as it was queued.
        QByteArray channelCode;
    };
    std::vector<SmsItem> queuedSms() const;
    uint pendingSms() const;

    // ---- The message record ----
    // The record of a queued message: the modems' event text and its key.
    static QByteArray smsRecord(const SmsRequest& event, const QByteArray& channelCode);
    // The record scrambled into the message text: 72 hexadecimal digits
    // and byte 26.
    static QByteArray scrambleRecord(const QByteArray& record);
    // The 36 bytes of a message line of at least 72 hexadecimal digits, or
    // none.
    static boost::optional<QByteArray> unscrambleBody(const QByteArray& line);

    // ---- Reply operations (serial input worker) ----
    void replyOk();
    void replyError(const QByteArray& reply);
    void replyPrompt();
    void replySignalQuality(const QByteArray& reply);
    void replyOperator(const QByteArray& reply);
    void replyOwnNumber(const QByteArray& reply);
    void replyMessageService();
    // "+CMGL: ", "+CMT: " or "+CML: ": the header after the prefix, a line
    // end, the message line and what follows.
    void replyMessageListed(QByteArray listing);
    void replyRing();
    void replyConnect();
    void replyNoCarrier();

    // Decodes the first listed message of buffer (its header after the
    // reply prefix, then the message line): a record from one of the
    // phone numbers goes to line 7; any other text is printed. The message
    // is removed from the buffer; true when text remains.
    bool checkSms(QByteArray& buffer, uint* index, bool acceptRead);

    // Reports a modem error (printed once until a message goes through)
    // and starts over.
    void errorReset(const boost::optional<QByteArray>& reply, bool print);

    // ---- User interface ----
    Q_INVOKABLE QString getPhoneNumber(int index) const;
    // A number that is no phone number is refused with a message.
    Q_INVOKABLE void setPhoneNumber(int index, const QString& value);
    Q_INVOKABLE void resetListPhoneNumber();
    Q_INVOKABLE QVariantList getListPhoneNumber() const;
    Q_INVOKABLE void modemStatusReset();
    Q_INVOKABLE void getSignalQuality() {}
    Q_INVOKABLE void answerModem();
    Q_INVOKABLE void sendCallingModem();
    Q_INVOKABLE void disconnectingModem();
    Q_INVOKABLE void ringReceived();
    Q_INVOKABLE bool modemInCalling() const;
    // What the modem page shows of the status ("initializing", "No call",
    // ...), and the call keys it offers now: in calling mode "Call" when
    // ready, "Answer" while a call comes in, "Close" while a call is on.
    Q_INVOKABLE QString statusText() const;
    Q_INVOKABLE bool canCall() const;
    Q_INVOKABLE bool canAnswer() const;
    Q_INVOKABLE bool canClose() const;
    // The modes and the lines the page offers, as {text, value} records.
    Q_INVOKABLE static QVariantList modeChoices();
    Q_INVOKABLE static QVariantList lineChoices();
    // Removes the number at index, the later ones moving up.
    Q_INVOKABLE void removePhoneNumber(int index);

    // The numbers the modem calls or texts; numbers that are no phone
    // numbers are left out with a message.
    QStringList phoneNumbers() const override;
    void setPhoneNumbers(const QStringList& numbers) override;

    // Sends a command and sets the status and the reply time.
    void sendCommand(const QByteArray& text, ModemEnum::ModemStatus status);

signals:
    void modemStatusChanged();
    void simNumberChanged();
    void networkOperatorChanged();
    void networkSignalChanged();
    void inMenuSettingChanged();
    void atCommandEvent(QString command);

private:
    // What one locked step decided; carried out once the lock is released,
    // so that no send, print or signal runs under it.
    struct Outbox;
    void deliver(Outbox& outbox);
    // Under the lock.
    void setStatusLocked(Outbox& outbox, ModemEnum::ModemStatus status, bool always = false);
    void sendCommandLocked(Outbox& outbox, const QByteArray& text, ModemEnum::ModemStatus status, int ticks);
    void errorResetLocked(Outbox& outbox, const boost::optional<QByteArray>& reply, bool print);
    void initStepLocked(Outbox& outbox);
    void pollLocked(Outbox& outbox);
    void sendNextMessageLocked(Outbox& outbox);
    void dialLocked(Outbox& outbox);
    void showNotSentLocked(Outbox& outbox);
    void queuePrint(Outbox& outbox, const QVector<QPair<int, QString>>& lines) const;

    // The application's software timers count 10 ms ticks.
    struct Timer
    {
        boost::optional<qint64> dueMs;
        bool expired(qint64 now) const { return dueMs && now >= *dueMs; }
        bool idle() const { return !dueMs; }
    };
    void loadTimer(Timer& timer, int ticks);

    Ports m_ports;
    // One port, copied under the lock, to be called outside it.
    template <typename Function>
    Function port(Function Ports::*member) const;
    std::atomic<int> m_serviceTurns{0};
    std::atomic<bool> m_inMenuSetting{false};

    mutable QMutex m_mutex;
    ModemEnum::ModemStatus m_status = ModemEnum::MODEM_STATUS_RESET;
    QString m_simNumber;
    QString m_networkOperator;
    int m_networkSignal = SignalUnknown;
    QStringList m_phoneNumbers;
    std::deque<SmsItem> m_smsQueue;
    uint m_pendingSms = 0;
    QByteArray m_smsBody;
    QByteArray m_cmgsCommand;
    bool m_errorReported = false;
    int m_bodyRetries = 0;
    int m_signalMisses = 0;
    int m_pollStep = 0;
    uint m_highestListedIndex = 0;
    uint m_nextDeleteIndex = 1;
    Timer m_responseTimer;
    Timer m_pollTimer;
    // The registration reports settle before the next command; a dropped
    // call is dialled again a second later.
    boost::optional<qint64> m_registeredAtMs;
    boost::optional<qint64> m_redialAtMs;
};

} // namespace Kx::Qiv3::UI
