/*
 * Lets a worker thread block on an entry field of the user interface until the user, a timer or
 * another thread ends the entry. An entry binds the field, sets the exit keys, activates the field
 * and then sleeps on a queue of booleans, where true means quit and false means look at the last
 * key, the time-out or the text. Key presses, the timer's end and setQuit feed that queue under
 * m_queueMutex, and the loop of the entry decides what an item means. Commands to the field are
 * queued signals, and its text is read back through the same event queue, so a read sees the
 * commands sent before it. finishEntry undoes the binding and clears m_busy last, which lets a
 * waiting setQuit go on.
 */
#include "app/keycontrol.h"

#include "app/application.h"
#include "app/keyemitter.h"
#include "app/logcategories.h"
#include "app/timersoftware.h"
#include "core/datetime.h"
#include "core/kxexception.h"
#include "core/qiv3enum.h"
#include "race/openrace.h"
#include "race/runningrace.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QThread>

#include <memory>

namespace Kx::Qiv3::UI {

namespace {

// The longest sleep before the waiting thread serves its events; a queued item wakes it sooner.
constexpr unsigned long WaitStepMs = 50;
constexpr unsigned long FetchStepMs = 10;
constexpr unsigned long QuitPollMs = 10;

bool isConfirmKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QVariantList toVariantList(const QList<int>& keys)
{
    QVariantList list;
    for (int key : keys)
        list.append(key);
    return list;
}

// A zero time in the layout of the field's text.
QString zeroedTime(QString text)
{
    // Separators, blanks and mask characters keep their places: "12:34.5_" becomes "00:00.0_".
    for (QChar& c : text) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            c = QLatin1Char('0');
    }
    return text;
}

// Without an open race the default precision applies; the QFMT_CRONO flag is added to either one.
uint openRaceCronoPrecision()
{
    const QSharedPointer<RunningRace> race = OpenRace::current();
    const uint precision = race ? race->timePrecision() : RunningRace::DefaultTimePrecision;
    return precision | Qiv3Enum::QFMT_CRONO;
}

// The state of one read of the field's text on the field's thread. Done is
// set when the read ran, and also when the posted read was dropped because
// the field went away.
struct TextFetch
{
    QMutex mutex;
    QWaitCondition done;
    bool finished = false;
    bool read = false;
    QString text;

    // The flag changes under the mutex, so the waiter cannot miss the wake-up between testing the
    // flag and going to sleep.
    void finish()
    {
        QMutexLocker lock(&mutex);
        finished = true;
        done.wakeAll();
    }
};

} // namespace

KeyControl::KeyControl(QObject* form, QObject* parent) : QObject(parent)
{
    setForm(form);
}

KeyControl::~KeyControl()
{
    // Disconnects while the members still exist. QObject's destructor would do it only after the
    // mutex and the queue are gone, and the direct handler of the field's destroyed signal uses
    // both.
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
}

QObject* KeyControl::form() const
{
    QMutexLocker lock(&m_queueMutex);
    return m_form.data();
}

// --- Binding the field ---

void KeyControl::setForm(QObject* form)
{
    QList<QMetaObject::Connection> previous;
    {
        QMutexLocker lock(&m_queueMutex);
        previous.swap(m_connections);
        m_form = form;
        m_bound = form != nullptr;
    }
    // A second binding without an entry in between must not double the
    // connections of the first.
    for (const QMetaObject::Connection& connection : qAsConst(previous))
        disconnect(connection);
    // The fast bar state was found among the ancestors of the previous field, so it is forgotten
    // here. F3 is filtered again only after setIsShowFastBarCommand has run for the new field.
    m_fastBarKnown = false;
    if (!form)
        return;
    // 0 stands for no key yet. A key left over from an earlier field would make timeOutTimer
    // ignore the time-out of the next entry.
    m_lastKey = 0;
    m_lastDisplayText.clear();
    // A field without a parent is bound but gets no connections, so its key presses do not arrive
    // here.
    if (!form->parent())
        return;

    // The slots are looked up by name at run time, because the field is known here just as a
    // QObject. The connections are queued because the worker and the field may live on different
    // threads: each slot then runs in its receiver's event loop. The destroyed handler is direct,
    // so the quit item is in the queue before the field is gone.
    QList<QMetaObject::Connection> connections;
    const auto queued = Qt::QueuedConnection;
    connections << connect(form, SIGNAL(keyPressed(int, int)), this, SLOT(onKeyPressed(int, int)), queued)
                << connect(this, SIGNAL(selectAll()), form, SLOT(selectAll()), queued)
                << connect(this, SIGNAL(setText(QVariant)), form, SLOT(setText(QVariant)), queued)
                << connect(this, SIGNAL(setFocus(QVariant)), form, SLOT(setFocus(QVariant)), queued)
                << connect(this, SIGNAL(setError()), form, SLOT(setError()), queued)
                << connect(this, SIGNAL(setActiveFocus()), form, SLOT(setActiveFocus()), queued)
                << connect(this,
                           SIGNAL(setEditActive(QVariant, QVariant, QVariant, QVariant, QVariant)), form,
                           SLOT(setEditActive(QVariant, QVariant, QVariant, QVariant, QVariant)), queued)
                << connect(this, SIGNAL(setKeyFilter(QVariant)), form, SLOT(setKeyFilter(QVariant)), queued);
    // A field that goes away while an entry waits on it ends the entry as a
    // quit would; nothing else could end it.
    connections << connect(form, &QObject::destroyed, this, [this] { queueItem(true); }, Qt::DirectConnection);
    QMutexLocker lock(&m_queueMutex);
    m_connections = connections;
}

// A null form keeps the field bound earlier through setForm. keyOut and altOut are written from
// onKeyPressed and setQuit, possibly on another thread, so both variables must live until
// dropBinding has cleared the pointers.
void KeyControl::bindEntry(QObject* form, int* keyOut, bool* altOut, TimerSoftware* timer)
{
    if (form)
        setForm(form);
    QMutexLocker lock(&m_queueMutex);
    m_exitKeys.clear();
    m_ignoredKeys.clear();
    m_keyOut = keyOut;
    m_altOut = altOut;
    m_timer = timer;
    m_quit = false;
}

void KeyControl::dropBinding()
{
    QList<QMetaObject::Connection> connections;
    {
        QMutexLocker lock(&m_queueMutex);
        // The pointers into the caller's variables are cleared under the lock their writers hold.
        // Once this block is left, a late key press or quit finds null and writes nothing.
        connections.swap(m_connections);
        m_form = nullptr;
        m_bound = false;
        m_keyOut = nullptr;
        m_altOut = nullptr;
        m_timer = nullptr;
    }
    for (const QMetaObject::Connection& connection : qAsConst(connections))
        disconnect(connection);
}

bool KeyControl::isBound() const
{
    QMutexLocker lock(&m_queueMutex);
    return m_bound;
}

// --- Keys, time-out and quit ---

void KeyControl::onKeyPressed(int key, int modifiers)
{
    QMutexLocker lock(&m_queueMutex);
    if (key == Qt::Key_F3 && modifiers == 0 && m_fastBarKnown && m_fastBarShown)
        return;
    // These presses return before the timer is stopped, so an ignored key or a lone Alt or Shift
    // does not cancel the time-out.
    if (key == 0 || m_ignoredKeys.contains(key) || key == Qt::Key_Alt || key == Qt::Key_Shift)
        return;
    // Menu is folded into Escape here so that the entry loops need to test one key. The exit key
    // test below and the caller's variable still use the raw key: Menu gives m_lastKey Escape but
    // *m_keyOut Menu.
    m_lastKey = key == Qt::Key_Menu ? int(Qt::Key_Escape) : key;
    // Where Escape is not an exit key it selects the field's text instead. The signal is connected
    // as queued, so no slot runs while the lock is held.
    if ((key == Qt::Key_Menu || key == Qt::Key_Escape) && !m_exitKeys.contains(Qt::Key_Escape))
        emit selectAll();
    // Any key that gets this far cancels the time-out.
    if (m_timer)
        m_timer->stop();
    // Ordinary typing has stopped the timer by now but does not wake the entry.
    if (!isConfirmKey(m_lastKey) && !m_exitKeys.contains(key))
        return;
    if (m_keyOut)
        *m_keyOut = key;
    if (m_altOut)
        *m_altOut = (modifiers & Qt::AltModifier) != 0;
    // False asks the entry to judge the key and the text. The outputs above are written first,
    // under the same lock, so the woken entry finds them in place.
    m_wakeQueue.push_back(false);
    m_wakeCondition.wakeAll();
}

// timerEnd arrives as a queued call, so it may have been posted before a key stopped the timer or
// a quit came in; such a late call is ignored. m_timedOut is set before the item is queued, so the
// entry sees it on waking.
void KeyControl::timeOutTimer()
{
    if (m_lastKey != 0 || m_quit)
        return;
    m_timedOut = true;
    queueItem(false);
}

void KeyControl::resetTimeout()
{
    QMutexLocker lock(&m_queueMutex);
    if (m_timer)
        m_timer->stop();
}

void KeyControl::setQuit(boost::optional<Qt::Key> keyToSet, bool waitUntilSet, bool mantainValue)
{
    {
        QMutexLocker lock(&m_queueMutex);
        // With no field bound there is no entry to end, and the call returns even when
        // waitUntilSet is true.
        if (!m_bound)
            return;
        if (keyToSet) {
            if (m_keyOut)
                *m_keyOut = int(*keyToSet);
            if (m_altOut)
                *m_altOut = false;
        }
        // With mantainValue the item is false and the entry treats it much like a confirm. In
        // getInt with a minimum of 10, "12" in the field ends the entry, while "5" sends it back
        // to waiting.
        m_wakeQueue.push_back(!mantainValue);
        m_wakeCondition.wakeAll();
    }
    // Asked from inside the entry (its thread serves events while it waits),
    // the entry ends only once this call has returned.
    if (!waitUntilSet || m_entryThread == QThread::currentThread())
        return;
    // Counted for the length of the wait so that fetchDisplayText stops waiting for the field's
    // thread. If that thread is the one sleeping here, the two would otherwise wait for each
    // other.
    ++m_quitWaiters;
    while (m_busy)
        QThread::msleep(QuitPollMs);
    --m_quitWaiters;
}

void KeyControl::setIsShowFastBarCommand()
{
    m_fastBarKnown = false;
    QObject* form = this->form();
    if (!form || !form->parent())
        return;
    // The nearest ancestor that has the property decides. The topmost object is not asked, since
    // the loop stops at an object without a parent. If no ancestor answers, m_fastBarKnown stays
    // false and F3 counts as a normal key.
    for (QObject* object = form->parent(); object->parent(); object = object->parent()) {
        const QVariant shown = object->property("isShowFastBarCommand");
        if (shown.isValid()) {
            // The value is stored before the flag that vouches for it, because onKeyPressed tests
            // the flag first.
            m_fastBarShown = shown.toBool();
            m_fastBarKnown = true;
            return;
        }
    }
}

// Takes the lock itself, and QMutex is not recursive by default, so a caller must not hold it.
// onKeyPressed and setQuit do hold it and push their items directly.
void KeyControl::queueItem(bool quit)
{
    QMutexLocker lock(&m_queueMutex);
    m_wakeQueue.push_back(quit);
    m_wakeCondition.wakeAll();
}

// A field that went away since it was bound sends no key any more: its end
// must outlive the emptying, or the entry would wait for ever.
void KeyControl::clearWakeQueue()
{
    QMutexLocker lock(&m_queueMutex);
    // Items left by the previous entry would end this one at once.
    m_wakeQueue.clear();
    if (m_bound && !m_form)
        m_wakeQueue.push_back(true);
}

// Waits for the next item, serving the calling thread's events every 50 ms
// so that queued key calls addressed to this thread get through.
void KeyControl::waitForItem()
{
    QMutexLocker lock(&m_queueMutex);
    // Testing the queue again after a wake-up covers spurious ones; the wait returns false when
    // the step has run out.
    while (m_wakeQueue.empty()) {
        if (m_wakeCondition.wait(&m_queueMutex, WaitStepMs))
            continue;
        // The events served here can run onKeyPressed or timeOutTimer, which take this mutex
        // themselves, so it has to be free.
        lock.unlock();
        QCoreApplication::processEvents();
        lock.relock();
    }
    // One item is taken per call and m_quit takes its value. Further items stay queued for the
    // next round of the loop.
    m_quit = m_wakeQueue.front();
    m_wakeQueue.pop_front();
}

// --- Reading the field ---

// The text the field shows now. Signals sent to the field before the read
// are applied first: the read travels the same queue as they do. The worker
// never blocks on the field's thread: while that thread sleeps in
// setQuit(waitUntilSet) the last text read is used.
QString KeyControl::readDisplayText()
{
    QPointer<QObject> form;
    {
        QMutexLocker lock(&m_queueMutex);
        form = m_form;
    }
    // Once the field is gone the text of the last read stands in for it.
    if (form)
        m_lastDisplayText = fetchDisplayText(form);
    return m_lastDisplayText;
}

QString KeyControl::fetchDisplayText(QObject* form)
{
    if (form->thread() == QThread::currentThread()) {
        // On the field's own thread a posted read could not run while this call waits for it.
        // Queued slot calls are MetaCall events, so delivering them first makes a pending setText
        // take effect before the property is read.
        QCoreApplication::sendPostedEvents(form, QEvent::MetaCall);
        return form->property("displayText").toString();
    }
    // Shared between this call and the posted read. If the wait below is given up early, a late
    // read still writes into living memory.
    auto fetch = std::make_shared<TextFetch>();
    // Finishes the fetch when the posted read is gone: after it ran, or
    // when it was dropped with the field.
    std::shared_ptr<void> finisher(nullptr, [fetch](void*) { fetch->finish(); });
    // The field is the context object, so Qt drops the posted call when the field is destroyed.
    // Destroying the functor then releases its copy of finisher, just as it does after a normal
    // run.
    QMetaObject::invokeMethod(
        form,
        [fetch, finisher, form] {
            const QString text = form->property("displayText").toString();
            QMutexLocker lock(&fetch->mutex);
            fetch->text = text;
            fetch->read = true;
        },
        Qt::QueuedConnection);
    // finish runs when the last copy of finisher goes. Keeping this one would leave finished false
    // and the loop below waiting.
    finisher.reset();

    QMutexLocker lock(&fetch->mutex);
    while (!fetch->finished && m_quitWaiters == 0) {
        if (fetch->done.wait(&fetch->mutex, FetchStepMs))
            continue;
        // The mutex is released so that the posted read can store its text while this thread
        // serves events.
        lock.unlock();
        QCoreApplication::processEvents();
        lock.relock();
    }
    // A read that was dropped or given up yields the previous text.
    return fetch->read ? fetch->text : m_lastDisplayText;
}

// --- The parts of an entry ---

void KeyControl::buildExitKeys(quint64 exitKeys, quint64 fKeys, Entry& entry)
{
    QList<int> keys;
    if (exitKeys & bit(BitEscape))
        keys << Qt::Key_Escape;
    if (exitKeys & bit(BitMenu))
        keys << Qt::Key_Menu;
    // Either bit sets escapeExits, because onKeyPressed reports Menu as Escape in m_lastKey. The
    // key list still holds just the keys asked for: with BitMenu alone it gets Menu and not
    // Escape.
    entry.escapeExits = (exitKeys & (bit(BitEscape) | bit(BitMenu))) != 0;
    entry.f12Exits = (exitKeys & bit(BitF12)) != 0;
    if (entry.f12Exits)
        keys << Qt::Key_F12;
    const std::pair<KeyBit, int> functionKeys[] = {
        {BitF1, Qt::Key_F1}, {BitF2, Qt::Key_F2}, {BitF3, Qt::Key_F3}, {BitF4, Qt::Key_F4}, {BitF5, Qt::Key_F5}};
    for (const auto& [keyBit, key] : functionKeys) {
        // Both masks make the key wake the entry, but leavesOnKey accepts just those in fKeys.
        // With "abc" in an integer field, F2 from fKeys ends the entry, while F2 from exitKeys
        // alone goes on to the text check and the entry keeps waiting.
        if ((exitKeys | fKeys) & bit(keyBit))
            keys << key;
    }
    if (exitKeys & bit(BitUp))
        keys << Qt::Key_Up;
    if (exitKeys & bit(BitDown))
        keys << Qt::Key_Down;
    entry.fKeys = fKeys;
    QMutexLocker lock(&m_queueMutex);
    m_exitKeys = keys;
}

// Of the mask, just the bits for F6 to F11 have an effect here. getTime does not call this, so its
// list stays empty as bindEntry left it.
void KeyControl::buildIgnoredKeys(quint64 ignoredKeys)
{
    const std::pair<KeyBit, int> ignorable[] = {{BitF6, Qt::Key_F6},   {BitF7, Qt::Key_F7}, {BitF8, Qt::Key_F8},
                                                {BitF9, Qt::Key_F9},   {BitF10, Qt::Key_F10},
                                                {BitF11, Qt::Key_F11}};
    QList<int> keys;
    for (const auto& [keyBit, key] : ignorable) {
        if (ignoredKeys & bit(keyBit))
            keys << key;
    }
    QMutexLocker lock(&m_queueMutex);
    m_ignoredKeys = keys;
}

QList<int> KeyControl::exitKeyList() const
{
    QMutexLocker lock(&m_queueMutex);
    return m_exitKeys;
}

void KeyControl::armTimeout(TimerSoftware* timer, quint32 timeout)
{
    timer->value->set(timeout);
    const QMetaObject::Connection connection =
        connect(timer, &TimerSoftware::timerEnd, this, &KeyControl::timeOutTimer, Qt::QueuedConnection);
    {
        QMutexLocker lock(&m_queueMutex);
        // Kept with the field's connections so that dropBinding cuts the timer off as well.
        m_connections << connection;
    }
    timer->setEmitTimerEnd(true);
}

// A time-out of 0 with a value to fall back on: the entry ends before it
// starts, and the field hears nothing of it.
void KeyControl::returnAtOnce(int timeoutKey)
{
    // The key has to be written first, since dropBinding clears the pointer it goes through.
    writeKeyOut(timeoutKey);
    dropBinding();
}

void KeyControl::activate(bool isFocused, const QString& mask, bool hasTimeValidator, bool isCanLostFocus)
{
    // setQuit compares this with its own thread to avoid waiting for an entry that it is called
    // from.
    m_entryThread = QThread::currentThread();
    emit setEditActive(true, isFocused, mask, hasTimeValidator, isCanLostFocus);
}

bool KeyControl::leavesOnKey(const Entry& entry)
{
    // F12 is judged by the caller's key variable and not by m_lastKey, so an F12 passed to setQuit
    // counts too. With a null keyOut the test fails. The key goes to the emitter's queue even when
    // leaveOnF12 is false and the entry carries on.
    if (entry.f12Exits && keyOutIs(Qt::Key_F12)) {
        if (Application* application = applicationInstance.data())
            application->keyEmitter()->addKey(Qt::Key_F12);
        if (entry.leaveOnF12)
            return true;
    }
    const std::pair<int, KeyBit> leavingKeys[] = {
        {Qt::Key_F1, BitF1}, {Qt::Key_F2, BitF2}, {Qt::Key_F3, BitF3}, {Qt::Key_F4, BitF4}, {Qt::Key_F5, BitF5}};
    // Read once, so that a key arriving during the loop cannot mix with the one being tested.
    const int lastKey = m_lastKey;
    for (const auto& [key, keyBit] : leavingKeys) {
        if (lastKey == key && (entry.fKeys & bit(keyBit)))
            return true;
    }
    return false;
}

bool KeyControl::keyOutIs(int key) const
{
    QMutexLocker lock(&m_queueMutex);
    return m_keyOut && *m_keyOut == key;
}

// A key pressed between the time-out and this test wins, and the entry then goes by the text.
bool KeyControl::timedOutWithoutKey() const
{
    return m_timedOut && m_lastKey == 0;
}

void KeyControl::writeKeyOut(int key)
{
    QMutexLocker lock(&m_queueMutex);
    if (m_keyOut)
        *m_keyOut = key;
}

void KeyControl::clearTypedKeys(int mode)
{
    // A mode of 2 keeps the queue and a mode of 4 clears it. A mode of 6 keeps it too, but does
    // not preset the field, because that test compares the whole value.
    if (mode & KeepTypedKeys)
        return;
    if (Application* application = applicationInstance.data())
        application->keyEmitter()->clearKeys();
}

// A time-out that ended with the initial value back in the field leaves the
// timer at 0; otherwise the timer stops.
void KeyControl::endTimer(bool fieldShowsInitial)
{
    QMutexLocker lock(&m_queueMutex);
    if (!m_timer)
        return;
    if (fieldShowsInitial)
        m_timer->setValue(0);
    else
        m_timer->stop();
}

void KeyControl::finishEntry()
{
    // Has to be emitted before dropBinding, which cuts the connection to the field.
    emit setEditActive(false, false, QString(), false, true);
    TimerSoftware* timer = nullptr;
    {
        QMutexLocker lock(&m_queueMutex);
        timer = m_timer;
    }
    if (timer)
        timer->setEmitTimerEnd(false);
    dropBinding();
    m_entryThread = nullptr;
    // Comes last because a thread waiting in setQuit goes on as soon as this is false. By then the
    // caller's pointers and the field are released.
    m_busy = false;
}

// --- The entries ---

boost::optional<quint32> KeyControl::getInt(QObject* form, bool isFocused, bool isCanLostFocus,
                                            const boost::optional<quint32>& initial,
                                            const boost::optional<quint32>& min, const boost::optional<quint32>& max,
                                            quint64 exitKeys, int* keyOut, bool* altOut, int mode,
                                            const boost::optional<quint32>& timeout, int timeoutKey,
                                            TimerSoftware* timer, bool leaveOnF12, quint64 fKeys, bool zeroIsValue,
                                            quint64 ignoredKeys)
{
    bindEntry(form, keyOut, altOut, timer);
    clearTypedKeys(mode);
    // Without an initial value the entry starts from 0 if there is a minimum and from no value
    // otherwise. A leaving key returns this start unless rejected text has replaced it.
    boost::optional<quint32> value = initial ? initial : min ? boost::optional<quint32>(0) : boost::none;
    // Tells whether a time-out may fall back on the initial value; 0 qualifies just when
    // zeroIsValue is set.
    const bool initialCounts = initial && (zeroIsValue || *initial != 0);
    if (!isBound()) {
        qCWarning(lcApp) << "KeyControl::getInt without an entry field";
        // bindEntry has already stored the caller's pointers, so they are dropped although no
        // field was there.
        dropBinding();
        return initial ? *initial : 0u;
    }

    Entry entry;
    entry.leaveOnF12 = leaveOnF12;
    if (timeout) {
        if (*timeout == 0 && initialCounts) {
            returnAtOnce(timeoutKey);
            return initial;
        }
        // Cleared before the timer is armed, or a very short time-out could be wiped out again.
        m_timedOut = false;
        if (timer)
            armTimeout(timer, *timeout);
    }
    buildExitKeys(exitKeys, fKeys, entry);
    buildIgnoredKeys(ignoredKeys);
    // Queued calls to one receiver keep their order, so the filter and the preset text reach the
    // field before the activation does.
    emit setKeyFilter(toVariantList(exitKeyList()));
    if (mode == PresetField)
        emit setText(value ? QString::number(*value) : QString());

    clearWakeQueue();
    m_busy = true;
    activate(isFocused, QString(), false, isCanLostFocus);
    try {
        for (;;) {
            waitForItem();
            // A quit is tested before the leaving keys, so it restores the initial value even when
            // such a key was pressed last. Without an initial value the result is 0 and the field
            // is emptied.
            if (m_quit || (m_lastKey == Qt::Key_Escape && entry.escapeExits)) {
                value = initial ? *initial : 0u;
                emit setText(initial ? QString::number(*initial) : QString());
                break;
            }
            if (leavesOnKey(entry))
                break;
            // If the initial value does not count, a time-out falls through and the text is judged
            // as if it had been confirmed.
            if (timedOutWithoutKey() && initialCounts) {
                value = initial;
                emit setText(QString::number(*initial));
                writeKeyOut(timeoutKey);
                break;
            }
            const QString text = readDisplayText();
            if (text.isEmpty()) {
                // A minimum makes a number mandatory, so the entry waits on. Without one, an empty
                // field is a valid answer and means no value.
                if (min)
                    continue;
                value = boost::none;
                break;
            }
            bool converted = false;
            const int number = text.toInt(&converted, 10);
            if (!converted) {
                value = 0u;
                continue;
            }
            value = quint32(number);
            // Rejected text stays in value while the entry waits. With a minimum of 10, "5" is
            // refused, but a leaving F1 pressed next returns 5.
            if ((min && *value < *min) || (max && *value > *max))
                continue;
            break;
        }
        clearTypedKeys(mode);
        // The comparison is by text: with an initial 7, "7" in the field sets the timer to 0,
        // while "07" stops it. A setText emitted in the loop is already applied when the read
        // happens.
        if (timeout && timer)
            endTimer(initial && readDisplayText() == QString::number(*initial));
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    // Reached after a logged exception as well, so the field is released and the value held so far
    // is returned.
    finishEntry();
    return value;
}

QString KeyControl::getText(QObject* form, bool isFocused, bool isCanLostFocus, int* keyOut, const QString& initial)
{
    bindEntry(form, keyOut, nullptr, nullptr);
    if (!isBound()) {
        qCWarning(lcApp) << "KeyControl::getText without an entry field";
        dropBinding();
        return initial;
    }
    QString result = initial.isEmpty() ? QString() : initial;
    {
        QMutexLocker lock(&m_queueMutex);
        m_exitKeys = {Qt::Key_Escape, Qt::Key_Menu};
    }
    emit setText(result);

    m_busy = true;
    activate(isFocused, QString(), false, isCanLostFocus);
    clearWakeQueue();
    try {
        // One item is enough, as this entry has no time-out and accepts whatever text is
        // confirmed.
        waitForItem();
        if (m_quit || m_lastKey == Qt::Key_Escape) {
            result = initial;
            emit setText(initial);
        } else {
            result = readDisplayText();
        }
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    finishEntry();
    return result;
}

qint64 KeyControl::getTime(QObject* form, bool isFocused, bool isCanLostFocus, const boost::optional<qint64>& initial,
                           quint64 exitKeys, const boost::optional<uint>& precision, int* keyOut, bool* altOut,
                           int mode, const boost::optional<quint32>& timeout, int timeoutKey, TimerSoftware* timer,
                           bool leaveOnF12, quint64 fKeys)
{
    bindEntry(form, keyOut, altOut, timer);
    if (!isBound()) {
        qCWarning(lcApp) << "KeyControl::getTime without an entry field";
        dropBinding();
        return initial.value_or(0);
    }
    // Read before the field is changed, since a quit, Escape or time-out puts exactly this text
    // back instead of formatting the initial value anew.
    const QString entryText = readDisplayText();
    clearTypedKeys(mode);
    qint64 value = initial.value_or(0);
    // Unlike in getInt, an initial time of 0 cannot be declared a value to fall back on.
    const bool initialCounts = initial && *initial != 0;

    Entry entry;
    entry.leaveOnF12 = leaveOnF12;
    if (timeout) {
        if (*timeout == 0 && initialCounts) {
            returnAtOnce(timeoutKey);
            return *initial;
        }
        m_timedOut = false;
        if (timer)
            armTimeout(timer, *timeout);
    }
    buildExitKeys(exitKeys, fKeys, entry);
    emit setKeyFilter(toVariantList(exitKeyList()));
    if (mode == PresetField)
        emit setText(zeroedTime(entryText));

    const QString mask = DateTime::getTimeMask(precision ? *precision : openRaceCronoPrecision(),
                                               QStringLiteral("_"), false);
    m_busy = true;
    activate(isFocused, mask, true, isCanLostFocus);
    clearWakeQueue();
    try {
        for (;;) {
            waitForItem();
            // Tested before the quit, so a setQuit that passes F12 ends the entry with the time
            // held when F12 is an exit key and leaveOnF12 is set.
            if (leavesOnKey(entry))
                break;
            if (m_quit) {
                // Without an initial value a quit leaves the field's text as it stands.
                if (initial) {
                    value = *initial;
                    emit setText(entryText);
                }
                break;
            }
            // Without an initial value Escape falls through and is handled like a confirm.
            if (m_lastKey == Qt::Key_Escape && entry.escapeExits && initial) {
                value = *initial;
                emit setText(entryText);
                break;
            }
            if (timedOutWithoutKey() && initialCounts) {
                value = *initial;
                emit setText(entryText);
                writeKeyOut(timeoutKey);
                break;
            }
            // Text that is not accepted as a time sends the loop back to waiting.
            if (DateTime::stringToTimeWithPoint(readDisplayText(), value, false, ':', '.'))
                break;
        }
        clearTypedKeys(mode);
        if (timeout && timer)
            endTimer(initial && readDisplayText() == entryText);
    } catch (const std::exception& e) {
        KX_LOG_EXCEPTION(e);
    }
    finishEntry();
    return value;
}

qint64 KeyControl::getTime(QObject* form, bool isFocused, bool isCanLostFocus, const boost::optional<qint64>& initial,
                           quint64 exitKeys, bool leaveOnF12, int* keyOut)
{
    return getTime(form, isFocused, isCanLostFocus, initial, exitKeys, boost::none, keyOut, nullptr, 0, boost::none, 0,
                   nullptr, leaveOnF12, 0);
}

} // namespace Kx::Qiv3::UI
