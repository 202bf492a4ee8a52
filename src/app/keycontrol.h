#pragma once

#include "events/timeentry.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWaitCondition>

#include <boost/optional.hpp>

#include <atomic>
#include <deque>

class QThread;

namespace Kx::Qiv3::UI {

class TimerSoftware;

// The bridge between a program worker and the entry field of the current
// page. The worker calls getInt, getText or getTime on its own thread; the
// control binds the field (the form), activates it and waits until the user
// confirms, leaves with an exit key, the time-out runs out or another thread
// asks the entry to quit. The field must offer the signal
// keyPressed(int key, int modifiers), the property displayText and the slots
// named like the signals below.
//
// Key sets are 64-bit masks with one bit per key (see TimeEntry::KeyBit).
// It is the time entry that the timing events' corrections run.
class KeyControl : public QObject, public TimeEntry
{
    Q_OBJECT

public:
    // mode: this bit keeps the key emitter's typed-key queue; the value
    // PresetField exactly presets the field.
    static constexpr int KeepTypedKeys = 2;
    static constexpr int PresetField = 4;

    explicit KeyControl(QObject* form = nullptr, QObject* parent = nullptr);
    ~KeyControl() override;

    void setForm(QObject* form);
    // The bound field; null between entries, so the workers can tell whether
    // an entry runs.
    QObject* form() const;

    boost::optional<quint32> getInt(QObject* form, bool isFocused, bool isCanLostFocus,
                                    const boost::optional<quint32>& initial, const boost::optional<quint32>& min,
                                    const boost::optional<quint32>& max, quint64 exitKeys, int* keyOut,
                                    bool* altOut, int mode, const boost::optional<quint32>& timeout, int timeoutKey,
                                    TimerSoftware* timer, bool leaveOnF12, quint64 fKeys, bool zeroIsValue,
                                    quint64 ignoredKeys);
    QString getText(QObject* form, bool isFocused, bool isCanLostFocus, int* keyOut, const QString& initial);
    qint64 getTime(QObject* form, bool isFocused, bool isCanLostFocus, const boost::optional<qint64>& initial,
                   quint64 exitKeys, const boost::optional<uint>& precision, int* keyOut, bool* altOut, int mode,
                   const boost::optional<quint32>& timeout, int timeoutKey, TimerSoftware* timer, bool leaveOnF12,
                   quint64 fKeys);
    // The entry of a correction: the open race's precision, no time-out,
    // no leaving F-keys, the typed-key queue cleared.
    qint64 getTime(QObject* form, bool isFocused, bool isCanLostFocus, const boost::optional<qint64>& initial,
                   quint64 exitKeys, bool leaveOnF12, int* keyOut) override;

public slots:
    void onKeyPressed(int key, int modifiers);
    void timeOutTimer();
    void resetTimeout();
    // Ends a running entry from another thread: with keyToSet the entry
    // reports that key; mantainValue keeps the typed value when it is valid.
    // With waitUntilSet the call returns only when the entry has ended; from
    // the thread inside the entry it cannot wait and returns at once.
    void setQuit(boost::optional<Qt::Key> keyToSet = boost::none, bool waitUntilSet = false,
                 bool mantainValue = false);
    Q_INVOKABLE void setIsShowFastBarCommand();

signals:
    void setEditActive(QVariant isActive, QVariant isFocused, QVariant mask, QVariant hasTimeValidator,
                       QVariant isCanLostFocus);
    void setText(QVariant text);
    void setKeyFilter(QVariant keyFilter);
    void selectAll();
    void setError();
    void setActiveFocus();
    void setFocus(QVariant value);

private:
    // What getInt and getTime share: the exit keys, leaving keys and the
    // time-out of one entry.
    struct Entry
    {
        quint64 fKeys = 0;
        bool escapeExits = false;
        bool f12Exits = false;
        bool leaveOnF12 = false;
        boost::optional<quint32> timeout;
        int timeoutKey = 0;
    };

    void bindEntry(QObject* form, int* keyOut, bool* altOut, TimerSoftware* timer);
    void buildExitKeys(quint64 exitKeys, quint64 fKeys, Entry& entry);
    void buildIgnoredKeys(quint64 ignoredKeys);
    void armTimeout(TimerSoftware* timer, quint32 timeout);
    void returnAtOnce(int timeoutKey);
    void activate(bool isFocused, const QString& mask, bool hasTimeValidator, bool isCanLostFocus);
    void clearWakeQueue();
    void queueItem(bool quit);
    void waitForItem();
    // Whether the entry ends here with the value held: F12 (with leaveOnF12)
    // or one of the leaving F-keys.
    bool leavesOnKey(const Entry& entry);
    bool keyOutIs(int key) const;
    bool timedOutWithoutKey() const;
    void writeKeyOut(int key);
    void endTimer(bool fieldShowsInitial);
    void finishEntry();
    void dropBinding();
    bool isBound() const;
    QList<int> exitKeyList() const;
    void clearTypedKeys(int mode);
    QString readDisplayText();
    QString fetchDisplayText(QObject* form);

    mutable QMutex m_queueMutex;
    QWaitCondition m_wakeCondition;
    std::deque<bool> m_wakeQueue;
    std::atomic<bool> m_busy{false};
    std::atomic<int> m_quitWaiters{0};
    // The thread inside the running entry; null between entries.
    std::atomic<QThread*> m_entryThread{nullptr};

    QPointer<QObject> m_form;
    // Set from the binding of a field to the end of the entry, even when the
    // field itself has gone meanwhile.
    bool m_bound = false;
    QList<int> m_exitKeys;
    QList<int> m_ignoredKeys;
    std::atomic<int> m_lastKey{0};
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_timedOut{false};
    std::atomic<bool> m_fastBarKnown{false};
    std::atomic<bool> m_fastBarShown{false};
    QList<QMetaObject::Connection> m_connections;
    int* m_keyOut = nullptr;
    bool* m_altOut = nullptr;
    TimerSoftware* m_timer = nullptr;
    QString m_lastDisplayText;
};

} // namespace Kx::Qiv3::UI
