// The PC-online worker's operator side and the vintage cars' tubes on a real
// race file: the page's keys with and without a pending impulse, the typed-key
// queue, the bib entry and each key that ends it, its time-out, the run entry,
// the declarations, the advance impulse, the start light's keys, and the
// tubes' crossings, passages, reference window, shortcut keys and reprint.
// The keypad and the operator's boxes answer from the test's script; stored
// events are read back with sqlite3.
#include "pconlinefixture.h"
#include "workertestsupport.h"

#include "core/entities/event.h"
#include "devices/sema.h"
#include "events/eventslistmodelex.h"

#include <QCoreApplication>
#include <QThread>

#include <boost/optional/optional_io.hpp>

namespace Kx::Qiv3::Test {
namespace {

using UI::PcOnlineThread;
using UI::PrgPcOnline;
using P = Qiv3Enum;
using Answer = ScriptedKeypad::Answer;

// Ten hours in ticks of 1/50000 s, 1,800,000,000. The LL on the first factor keeps the whole
// product in 64 bits.
constexpr qint64 T0 = 50000LL * 3600 * 10;
constexpr qint64 Second = 50000;

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Drives the worker synchronously: a test scripts the keypad and the answers, hands the worker one
// command with take() or one key with onKeyPressed(), then compares the stored rows, the serial
// output, the paper and the posted commands. In the stored texts a row reads bib/run/channel/flag,
// so "5/1/2/1" is bib 5, run 1, channel 2, flag 1. In the serial texts the last character is the
// kind and the rest the bib, so "120" is bib 12 with kind 0.
class PcOnlineKeysTest : public PcOnlineTest, protected ScriptedOperatorBoxes
{
protected:
    void SetUp() override
    {
        PcOnlineTest::SetUp();
        auto workers = std::make_shared<UI::ProgramWorkerHooks>(*UI::programWorkerHooks());
        // The worker owns the keypad; pad only points at the one made last. It must be taken again
        // from here after each new worker, and must not be used once its worker is gone.
        workers->createKeypad = [this]() -> std::unique_ptr<UI::WorkerKeypad> {
            auto made = std::make_unique<ScriptedKeypad>();
            pad = made.get();
            return made;
        };
        // The queue's clock is the test's: a key is taken when 100 ms passed
        // on it since the last one taken.
        workers->queueTypedKey = [this](int key, qint64 intervalMs) {
            // The first key is taken whatever the clock says, and a gap of exactly the interval is
            // enough. A refused key leaves the last time alone: with 100 ms, keys at 0, 50 and 150
            // give taken, refused, taken, since 150 is measured from 0.
            if (lastQueuedMs && typingMs - *lastQueuedMs < intervalMs)
                return false;
            lastQueuedMs = typingMs;
            pad->typedKeys.push_back(key);
            return true;
        };
        UI::setProgramWorkerHooks(workers);
        installBoxes();
    }

    void TearDown() override
    {
        // The boxes are removed while the race and its program still exist, before the base takes
        // them down.
        removeBoxes();
        PcOnlineTest::TearDown();
    }

    // The program of the code with its worker; the settings first.
    DrivenPcOnline& start(const char* code, int timeToConfirm = 6, int tubes = 0)
    {
        // The settings are made on the program before drive() creates the worker. A tubes value of
        // 0 leaves the program's own count alone, which is how the tests get one pair of inputs
        // per tube; -1 is passed on for the single tube.
        PrgPcOnline& program = openPc(QLatin1String(code));
        program.setTimeToConfirm(timeToConfirm);
        if (tubes != 0)
            program.setTubesCount(tubes);
        return drive();
    }

    // An impulse taken by the worker.
    EventPtr impulse(DrivenPcOnline& worker, qlonglong channel, qint64 ticks, qlonglong bib = 0, int buffer = 0)
    {
        // The impulse is put into the buffer and then taken with one command, so its handling is
        // over when this returns. The result is the raw impulse, not the stored event; tests read
        // the stored ones back from the race file.
        EventPtr raw = putImpulse(buffer, channel, ticks, bib);
        worker.take(PcOnlineThread::NewEventCommand);
        return raw;
    }

    // bib/run/channel/Aux (as the row index of the linked event, "-" when
    // none) of every stored event.
    std::string storedWithAux() const
    {
        // Without the coalesce a row with a null Aux would vanish from the list, because in SQLite
        // joining text with null gives null and group_concat skips nulls. The inner select puts
        // the rows in storing order before they are joined.
        return sqlite3(QStringLiteral("SELECT group_concat(BibNumber || '/' || Run || '/' || LogicalChannel || '/' || "
                                      "coalesce(Aux, '-'), ' ') FROM (SELECT * FROM Events WHERE idRace = '%1' "
                                      "ORDER BY RowIndex)")
                           .arg(m_entity->idRace().toString()));
    }

    std::string lastPrintedLine() const
    {
        QStringList lines = paper.lines();
        // Blank lines fed after the text are dropped, so the result is the last line with
        // something on it, or an empty string when nothing was printed.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        return lines.isEmpty() ? std::string() : lines.last().trimmed().toStdString();
    }
    std::string firstPrintedLine() const
    {
        for (const QString& line : paper.lines()) {
            if (!line.trimmed().isEmpty())
                return line.trimmed().toStdString();
        }
        return std::string();
    }

    // Aux refers to an event by its RowIndex, not by its place in the model, so a test converts
    // the model row to the stored index before comparing links.
    qint64 rowIndexAt(int row) const { return race().eventsModel()->get(row)->RowIndex(); }

    ScriptedKeypad* pad = nullptr;
    // This clock moves only when a test sets it, so keys pressed without changing it count as
    // pressed at the same instant.
    qint64 typingMs = 0;
    boost::optional<qint64> lastQueuedMs;
};

// --- Keys ---

struct KeyCase
{
    // One row of the key table: the program code, the situation before the key, and what the key
    // must leave behind in the mailbox, the current bib and the confirmation timer.
    const char* name;
    const char* code;
    // An impulse is pending (stored without a bib, window running where the
    // configuration has one).
    bool pending;
    int key;
    // The answer given to a yes/no question, if the key asks one.
    bool sure;
    // The numbers of the commands the key posts to the worker, in order. The test does not run
    // them, so an F1 or F2 row still shows its timer running after the key.
    std::vector<int> posted;
    boost::optional<uint> bibAfter;
    bool timerAfter;
};

TEST_F(PcOnlineKeysTest, EachKeyWithAndWithoutAPendingImpulsePerConfiguration)
{
    const auto None = boost::none;
    // clang-format off
    const KeyCase cases[] = {
        {"plain: Enter closes",                  "PC_ST", true,  P::QKEY_ENTER,     false, {2},  None, false},
        {"plain: Enter without impulse closes",  "PC_ST", false, P::QKEY_RETURN,    false, {2},  7u,   false},
        {"plain: digits are not typed",          "PC_ST", false, P::QKEY_5,         false, {},   7u,   false},
        {"bibs: Enter stops the window",         "PC_BI", true,  P::QKEY_ENTER,     false, {2},  None, false},
        {"bibs: Enter without window types",     "PC_BI", false, P::QKEY_ENTER,     false, {1},  7u,   false},
        {"bibs: a digit opens the entry",        "PC_BI", false, P::QKEY_3,         false, {1},  7u,   false},
        {"bibs: right raises the bib",           "PC_BI", false, P::QKEY_ARR_RIGHT, false, {},   8u,   false},
        {"bibs: left lowers the bib",            "PC_BI", false, P::QKEY_ARR_LEFT,  false, {},   6u,   false},
        {"bibs: F1 skips the pending one",       "PC_BI", true,  P::QKEY_F1,        false, {24}, None, true},
        {"bibs: F2 annuls the pending one",      "PC_BI", true,  P::QKEY_F2,        false, {18}, None, true},
        {"bibs: F3 yes skips all",               "PC_BI", true,  P::QKEY_F3,        true,  {25}, None, false},
        {"bibs: F3 no restarts the window",      "PC_BI", true,  P::QKEY_F3,        false, {},   None, true},
        {"bibs: F4 yes annuls all",              "PC_BI", true,  P::QKEY_F4,        true,  {23}, None, false},
        {"bibs: F1 without an impulse",          "PC_BI", false, P::QKEY_F1,        false, {},   7u,   false},
        {"tubes: a digit opens the entry",       "PC_AS", false, P::QKEY_4,         false, {1},  7u,   false},
        {"tubes: F2 annuls the pending one",     "PC_AS", true,  P::QKEY_F2,        false, {18}, None, false},
        {"start: F4 without an impulse",         "PC_SA", false, P::QKEY_F4,        true,  {},   7u,   false},
    };
    // clang-format on
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The timer is put back by hand so that a window left running by the previous row cannot
        // satisfy or spoil the timer check of this one.
        setTimer(PrgPcOnline::ConfirmTimer, 0, false);
        DrivenPcOnline& worker = start(c.code);
        if (c.pending) {
            // No bib is set before this impulse, so it stays pending with none and the bib
            // expected afterwards is empty. The rows without an impulse begin from bib 7, which
            // lets the arrows show 8 and 6.
            impulse(worker, 0, T0);
            ASSERT_TRUE(worker.isEventPending());
        } else {
            worker.setCurrentBibNumber(7u);
        }
        // Throws away what starting the worker and taking the impulse posted, so that only the
        // key's own commands are compared.
        takeMailbox();
        answerSure = c.sure;
        confirmTimer.loads = 0;
        // The test's clock stands at 0 through the whole table, so without this reset a key queued
        // in one row would make the next typed key look too fast and be refused.
        lastQueuedMs = boost::none;
        worker.onKeyPressed(c.key, 0);
        EXPECT_EQ(takeMailbox(), c.posted);
        EXPECT_EQ(worker.currentBibNumber(), c.bibAfter);
        EXPECT_EQ(isTimerRunning(PrgPcOnline::ConfirmTimer), c.timerAfter);
        if (c.key == P::QKEY_F3 && !c.sure) {
            // Restarted from its full length.
            EXPECT_EQ(confirmTimer.loads, 1);
            // The default of 6 s is 600 counts of the timer, so one count is 10 ms. Together with
            // the single load this shows the window began anew instead of going on from where it
            // stood.
            EXPECT_EQ(timerCount(PrgPcOnline::ConfirmTimer), 600);
        }
        // The program is closed before its race is let go, and the next row begins with a fresh
        // race that holds none of these events.
        closePc();
        m_entity.reset();
    }
}

TEST_F(PcOnlineKeysTest, KeysTypedFasterThanTheQueueTakesThemAreDropped)
{
    DrivenPcOnline& worker = start("PC_BI");
    takeMailbox();
    worker.onKeyPressed(P::QKEY_1, 0);
    typingMs = 50;
    worker.onKeyPressed(P::QKEY_2, 0);
    typingMs = 150;
    // The third key is 150 ms after the first, the last one taken, so it gets in although only 100
    // ms passed since the refused second one.
    worker.onKeyPressed(P::QKEY_3, 0);
    // Two keys queued, one entry asked for: it reads them both.
    EXPECT_EQ(std::vector<int>(pad->typedKeys.begin(), pad->typedKeys.end()),
              (std::vector<int>{P::QKEY_1, P::QKEY_3}));
    EXPECT_EQ(takeMailbox(), std::vector<int>{1});
}

// --- The bib entry ---

// A page whose keys are pressed on a thread of their own, as the user
// interface's are while the worker is busy storing.
class KeyPage : public QObject
{
    Q_OBJECT

signals:
    // Connected to the worker in place of a real page; the test emits it from the page's own
    // thread.
    void keyPressed(int key, int modifiers);
};

TEST_F(PcOnlineKeysTest, KeysPressedWhileTheWorkerIsBusyCountFromTheirPress)
{
    KeyPage page;
    QThread pageThread;
    page.moveToThread(&pageThread);
    pageThread.start();
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    program.setPcOnlineThread(std::make_unique<DrivenPcOnline>(&program, &page, nullptr));
    takeMailbox();
    // Pressed 150 ms apart; the worker gets to them only afterwards, all at
    // once.
    for (const int key : {int(P::QKEY_1), int(P::QKEY_2), int(P::QKEY_3)}) {
        // The blocking call returns only after the signal was emitted on the page's thread, so the
        // sleep that follows puts a real 150 ms between two presses.
        QMetaObject::invokeMethod(
            &page, [&page, key] { emit page.keyPressed(key, 0); }, Qt::BlockingQueuedConnection);
        QThread::msleep(150);
    }
    // Nothing may have reached the worker yet: the presses wait in the event queue of the test's
    // thread until processEvents() delivers all three together.
    EXPECT_TRUE(pad->typedKeys.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(std::vector<int>(pad->typedKeys.begin(), pad->typedKeys.end()),
              (std::vector<int>{P::QKEY_1, P::QKEY_2, P::QKEY_3}));
    EXPECT_EQ(takeMailbox(), std::vector<int>{1});
    // The thread has to be finished before its QThread object is destroyed at the end of the
    // scope, which Qt treats as fatal while it runs. The checks above are EXPECT ones, so a
    // failure still gets here.
    pageThread.quit();
    pageThread.wait();
}

TEST_F(PcOnlineKeysTest, EscapeLeavesTheBibShownWhenTheEntryBegan)
{
    DrivenPcOnline& worker = start("PC_BI");
    worker.setCurrentBibNumber(7u);
    // Puts the Enter in the queue by hand, as if pressing it had asked for the entry. Left there,
    // it could end the new entry at once.
    pad->typedKeys = {P::QKEY_ENTER};
    // Each scripted pair is the value on the keypad and the key that ends it. Here 123 is already
    // typed when Escape comes, and it must be dropped in favour of bib 7.
    pad->script({{123, P::QKEY_ESCAPE}});
    worker.take(PcOnlineThread::BibEntryCommand);
    EXPECT_EQ(worker.currentBibNumber(), boost::optional<uint>(7u));
    // The Enter that asked for the entry was used up by it.
    EXPECT_TRUE(pad->typedKeys.empty());
    ASSERT_EQ(pad->offered.size(), 1u);
    EXPECT_EQ(pad->offered[0].field.toStdString(), "");
    EXPECT_EQ(pad->offered[0].max, 59999u);
    EXPECT_EQ(pad->offered[0].timeout, boost::none);
}

TEST_F(PcOnlineKeysTest, UpAndDownWrapAndStopAtTheBibLimits)
{
    DrivenPcOnline& worker = start("PC_BI");
    // An entry reopens with the result of the arrow before it, so the second offer shows what Up
    // made of 1 and the third what Down made of 59999. Up from 1 goes round to 59999 without
    // stopping at 0, while Down at 59999 stays there.
    pad->script({{1, P::QKEY_ARR_UP}, {59999, P::QKEY_ARR_DOWN}, {0, P::QKEY_ESCAPE}});
    worker.take(PcOnlineThread::BibEntryCommand);
    ASSERT_EQ(pad->offered.size(), 3u);
    EXPECT_EQ(pad->offered[1].initial, 59999u);
    EXPECT_EQ(pad->offered[2].initial, 59999u);
}

TEST_F(PcOnlineKeysTest, ANewBibForAPassageThatCarriesAnotherWithdrawsItFirst)
{
    DrivenPcOnline& worker = start("PC_BI");
    worker.setCurrentBibNumber(7u);
    // The impulse takes the current bib 7 and then waits in its confirmation window. Nothing has
    // gone out on the serial line yet, as the next checks confirm.
    impulse(worker, 0, T0);
    ASSERT_TRUE(worker.isEventPending());
    ASSERT_EQ(serialKinds(), "");
    paper.clear();
    pad->script({{9, P::QKEY_ENTER}});
    worker.take(PcOnlineThread::BibEntryCommand);
    EXPECT_EQ(storedEvents(), "9/1/0/1");
    // Bib 7 is withdrawn first and bib 9 sent after it, so a receiver does not keep the passage
    // under two bibs. The race file holds one row, changed from 7 to 9, while the paper shows both
    // the annulment and the new time.
    EXPECT_EQ(serialKinds(), "7a 90");
    const std::string printed = printedSince(0);
    EXPECT_NE(printed.find("AN 7"), std::string::npos) << printed;
    EXPECT_NE(printed.find("TD 9"), std::string::npos) << printed;
    EXPECT_FALSE(worker.isEventPending());
}

TEST_F(PcOnlineKeysTest, ADuplicateBibIsRefusedAndTheEntryReopensButThePendingPassageIsNoDuplicate)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    program.setCheckEventExist(true);
    // Bib 5 gets an event on the same run and channel one second earlier, stored directly in the
    // race and so without any serial output. That is why only bib 6 shows up there later.
    race().eventsModel()->store(boost::none, 5, 1, 0, 1, T0 - Second, 1);
    DrivenPcOnline& worker = drive();
    impulse(worker, 0, T0);
    ASSERT_TRUE(worker.isEventPending());
    paper.clear();
    // The 5 is refused and the entry opens a second time, where 6 is accepted. The offer count of
    // 2 proves the reopening, and the stored rows show that the pending impulse became bib 6.
    pad->script({{5, P::QKEY_ENTER}, {6, P::QKEY_ENTER}});
    worker.take(PcOnlineThread::BibEntryCommand);
    EXPECT_EQ(pad->offered.size(), 2u);
    EXPECT_NE(paperText().find("!!EVENT ALREADY EXIST!!"), std::string::npos) << paperText();
    EXPECT_EQ(storedEvents(), "5/1/0/1 6/1/0/1");
    EXPECT_EQ(serialKinds(), "60");

    // The pending passage of bib 8 itself is no duplicate of bib 8.
    worker.setCurrentBibNumber(8u);
    // This impulse is stored under bib 8 at once, so a search for bib 8 would find the very event
    // being confirmed. It must be left out of the duplicate check or confirming one's own bib
    // would be impossible.
    impulse(worker, 0, T0 + 20 * Second);
    ASSERT_TRUE(worker.isEventPending());
    paper.clear();
    pad->script({{8, P::QKEY_ENTER}});
    worker.take(PcOnlineThread::BibEntryCommand);
    EXPECT_EQ(paperText().find("!!EVENT ALREADY EXIST!!"), std::string::npos) << paperText();
    EXPECT_EQ(storedEvents(), "5/1/0/1 6/1/0/1 8/1/0/1");
    EXPECT_FALSE(worker.isEventPending());
}

TEST_F(PcOnlineKeysTest, TheTimeOutSendsThePendingImpulseWithoutABib)
{
    PrgPcOnline& program = openPc(QStringLiteral("PC_BI"));
    program.setTimeToInsertNumber(5);
    DrivenPcOnline& worker = drive();
    impulse(worker, 0, T0);
    ASSERT_TRUE(worker.isEventPending());
    paper.clear();
    // The keypad reports that its time ran out with the value still at 0. The impulse is then sent
    // as it is, with bib 0, and is no longer pending.
    pad->script({{0, ScriptedKeypad::TimedOut}});
    worker.take(PcOnlineThread::BibEntryCommand);
    ASSERT_EQ(pad->offered.size(), 1u);
    // The 5 s of the setting reach the keypad as 500, in units of 10 ms.
    EXPECT_EQ(pad->offered[0].timeout, boost::optional<quint32>(500));
    EXPECT_EQ(pad->offered[0].initial, 0u);
    EXPECT_TRUE(pad->offered[0].zeroIsValue) << "the time-out ends an entry that starts from 0";
    EXPECT_FALSE(worker.isEventPending());
    EXPECT_EQ(storedEvents(), "0/1/0/1");
    EXPECT_EQ(serialKinds(), "00");
    EXPECT_NE(paperText().find("CN"), std::string::npos) << paperText();
}

TEST_F(PcOnlineKeysTest, FunctionKeysInTheEntryActOnThePendingImpulse)
{
    DrivenPcOnline& worker = start("PC_BI");
    impulse(worker, 0, T0);
    answerSure = false;
    // F3 answered no goes back to the entry; F2 then annuls.
    pad->script({{0, P::QKEY_F3}, {0, P::QKEY_F2}});
    worker.take(PcOnlineThread::BibEntryCommand);
    EXPECT_EQ(pad->offered.size(), 2u);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Skip all events")});
    // An annulled event stays in the race file: its flag goes from 1 to 33, which is 1 with 32
    // added.
    EXPECT_EQ(storedEvents(), "0/1/0/33");
    EXPECT_FALSE(worker.isEventPending());
}

TEST_F(PcOnlineKeysTest, TheTubesAskToDeclareTheCarThatDidNotReachItsLaterTube)
{
    DrivenPcOnline& worker = start("PC_AS", 3, 3);
    // Bib 4 has crossed the first line of the first of three tubes and nothing more, so it is
    // still on its way when another bib is typed.
    race().eventsModel()->store(boost::none, 4, 1, 0, 1, T0, 1);
    answerSure = true;
    paper.clear();
    pad->script({{8, P::QKEY_ENTER}});
    worker.take(PcOnlineThread::BibEntryCommand);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].toStdString(), "N.4 did not finished!\nDeclare it DNF and pass to the set number");
    // Answering yes adds a second row for bib 4 and leaves its crossing as it was. Bib 8 gets no
    // row of its own; it only becomes the current bib for the next impulse.
    EXPECT_EQ(storedEvents(), "4/1/0/1 4/1/65535/260");
    EXPECT_EQ(serialKinds(), "4A");
    EXPECT_NE(paperText().find("N.4 did not finished!"), std::string::npos) << paperText();
    EXPECT_EQ(worker.currentBibNumber(), boost::optional<uint>(8u));
}

// --- The run entry ---

TEST_F(PcOnlineKeysTest, TheRunEntryAsksBeforeAnnullingAnExistingStart)
{
    // F3 is the answer that agrees, F5 stands for one that does not. Only with F3 does the race go
    // to run 2.
    for (const int answer : {int(P::QKEY_F3), int(P::QKEY_F5)}) {
        SCOPED_TRACE(answer);
        DrivenPcOnline& worker = start("PC_SA");
        race().eventsModel()->store(boost::none, 3, 2, 0, 1, T0, 1);
        worker.setCurrentBibNumber(3u);
        const uint runBefore = race().currentRun();
        questionKey = answer;
        asked.clear();
        pad->script({{2, P::QKEY_ENTER}});
        worker.take(PcOnlineThread::RunEntryCommand);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(race().currentRun(), answer == P::QKEY_F3 ? 2u : runBefore);
        // Agreeing annuls the start already stored for bib 3 in run 2, so its flag goes from 1 to
        // 33. Otherwise the typed run is dropped and the row stays as it was.
        EXPECT_EQ(storedEvents(), answer == P::QKEY_F3 ? "3/2/0/33" : "3/2/0/1");
        closePc();
        m_entity.reset();
    }
}

// --- Declarations and the advance ---

TEST_F(PcOnlineKeysTest, DeclarationsAreAskedOnlyWhenNoEventExists)
{
    DrivenPcOnline& worker = start("PC_ST");
    answerSure = true;
    worker.onDeclareDNF(8, 2);
    // The second call finds the declaration the first one stored and does nothing, so there is
    // still one question, one row and one serial message.
    worker.onDeclareDNF(8, 2);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Declare 8 DNF")});
    EXPECT_EQ(storedEvents(), "8/2/65535/260");
    EXPECT_EQ(serialKinds(), "8A");

    asked.clear();
    worker.setCurrentBibNumber(3u);
    // Without arguments the declaration is for the current bib, which is why 3 is set before it.
    worker.onDeclareDNS();
    worker.onDeclareDNS();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Declare 3 DNS")});
    EXPECT_EQ(storedEvents(), "8/2/65535/260 3/1/0/129");
    EXPECT_EQ(serialKinds(), "8A 3P");
    EXPECT_NE(paperText().find("________________________"), std::string::npos);
}

TEST_F(PcOnlineKeysTest, TheAdvanceIsHandledAsAStartImpulse)
{
    DrivenPcOnline& worker = start("PC_ST");
    worker.onAdvance();
    // The advance itself only puts a raw impulse into buffer 0. It becomes a stored event when the
    // worker takes the new-event command, and it carries an extra flag that tells it from a plain
    // start with flag 1.
    EXPECT_EQ(UI::RawEventsListModel::bufferSize(0), 1);
    worker.take(PcOnlineThread::NewEventCommand);
    EXPECT_EQ(storedEvents(), "0/1/0/" + std::to_string(1 + EventFlags::PC_ONLINE_AUTO_TUBE_FLAG));
}

// --- The start light's keys ---

TEST_F(PcOnlineKeysTest, TheStartLightKeysTakeValidTimesOnly)
{
    // Each row types one text into the input box and gives both times expected afterwards, so a
    // key that changed the other time would be noticed too. The repetition is 60 s before the key,
    // as the start time rows show.
    struct LightKeyCase
    {
        const char* name;
        int key;
        QString typed;
        boost::optional<qint64> startTime;
        boost::optional<qint64> repetition;
        // The light is on: its sequence runs and is not paused.
        bool on = false;
    };
    // "00:10:00" is 600 s, which is 30,000,000 ticks.
    const qint64 tenMinutes = 600 * Second;
    // clang-format off
    const LightKeyCase cases[] = {
        {"start time valid",             P::QKEY_F2, QStringLiteral("00:10:00"), tenMinutes, 60 * Second},
        {"start time zero",              P::QKEY_F2, QStringLiteral("00:00:00"), qint64(0),  60 * Second},
        {"start time unparsable",        P::QKEY_F2, QStringLiteral("ab:cd"),    qint64(0),  60 * Second},
        {"repetition valid",             P::QKEY_F3, QStringLiteral("00:10:00"), qint64(0),  tenMinutes},
        {"repetition unparsable",        P::QKEY_F3, QStringLiteral("ab:cd"),    qint64(0),  boost::none},
        {"on: start time valid",         P::QKEY_F2, QStringLiteral("00:10:00"), tenMinutes, 60 * Second, true},
        {"on: start time zero",          P::QKEY_F2, QStringLiteral("00:00:00"), qint64(0),  60 * Second, true},
        {"on: repetition valid",         P::QKEY_F3, QStringLiteral("00:10:00"), qint64(0),  tenMinutes,  true},
        {"on: repetition zero",          P::QKEY_F3, QStringLiteral("00:00:00"), qint64(0),  qint64(0),   true},
        {"on: repetition unparsable",    P::QKEY_F3, QStringLiteral("ab:cd"),    qint64(0),  boost::none, true},
    };
    // clang-format on
    for (const LightKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrivenPcOnline& worker = start("PC_SA");
        // The second argument makes the sequence run and the third pauses it, so the two are
        // opposite here: a row is either running and not paused, or paused and not running.
        setLight(SemaEnum::SEQUENCE_MODE_AUTO, c.on, !c.on);
        inputAnswers = {{c.typed, P::QKEY_F4}};
        asked.clear();
        worker.onKeyPressed(c.key, 0);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(light().startTime(), c.startTime);
        // The two times treat unreadable text differently: "ab:cd" leaves a start time of 0 but
        // clears the repetition altogether, which is not the same as the 0 stored for "00:00:00".
        EXPECT_EQ(light().repetitionTime(), c.repetition);
        // A new start time leaves a running sequence running.
        if (c.on && c.key == P::QKEY_F2) {
            EXPECT_FALSE(light().isOff());
            EXPECT_TRUE(light().isSequenceRunning());
        }
        closePc();
        m_entity.reset();
    }
}

TEST_F(PcOnlineKeysTest, F1OutsideTheManualModeSwitchesThePause)
{
    DrivenPcOnline& worker = start("PC_SA");
    // A running sequence, paused: F1 goes on with it, not from its start.
    setLight(SemaEnum::SEQUENCE_MODE_AUTO, true, true);
    worker.onKeyPressed(P::QKEY_F1, 0);
    EXPECT_FALSE(light().isOff());
    EXPECT_TRUE(light().isSequenceRunning());
    // The second press pauses the sequence again, which shows that the key switches back and forth
    // and does not just start.
    worker.onKeyPressed(P::QKEY_F1, 0);
    EXPECT_TRUE(light().isOff());
}

TEST_F(PcOnlineKeysTest, F1StartsTheManualSequence)
{
    DrivenPcOnline& worker = start("PC_SA");
    // In the manual mode the light begins paused and with no sequence running, so a running one
    // afterwards can only come from the key.
    setLight(SemaEnum::SEQUENCE_MODE_MANUAL, false, true);
    worker.onKeyPressed(P::QKEY_F1, 0);
    EXPECT_TRUE(light().isSequenceRunning());
}

// --- Tubes ---

TEST_F(PcOnlineKeysTest, CrossingsAreNumberedByTheTubesCount)
{
    struct CrossingCase
    {
        const char* name;
        // Handed to start(): 3 makes the first two inputs serve three tubes in turn, -1 is the
        // single tube, and 0 leaves the setting alone so that each tube has inputs of its own.
        int tubes;
        // The input channel of each later impulse, 1 s, 10 s, 11 s, 20 s and
        // 30 s after the first crossing (none: no impulse).
        std::vector<int> channels;
        // With three tubes, input 0 is stored on channel 0, then 2, then 4 as the same car goes
        // on, and the bib 5 goes with it. The first-line impulse at 30 s comes after the third
        // tube, so it opens a new car on channel 0 without a bib. With a single tube that already
        // happens at 10 s.
        std::string stored;
    };
    // The first crossing (T0, first line) waits for its bib: 5 is typed.
    // clang-format off
    const CrossingCase cases[] = {
        {"three tubes", 3,  {1, 0, 1, 0, 0}, "5/1/0/1 0/1/1/1 5/1/2/1 0/1/3/1 5/1/4/1 0/1/0/1"},
        {"single tube", -1, {1, 0},          "5/1/0/1 0/1/1/1 0/1/0/1"},
        {"own inputs",  0,  {1, 2, 3},       "5/1/0/1 0/1/1/1 0/1/2/1 0/0/3/1"},
    };
    // clang-format on
    const qint64 later[] = {1, 10, 11, 20, 30};
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrivenPcOnline& worker = start("PC_AS", 3, c.tubes);
        impulse(worker, 0, T0);
        ASSERT_TRUE(worker.isEventPending());
        pad->script({{5, P::QKEY_ENTER}});
        worker.take(PcOnlineThread::BibEntryCommand);
        ASSERT_FALSE(worker.isEventPending());
        for (std::size_t index = 0; index < c.channels.size(); ++index)
            impulse(worker, c.channels[index], T0 + later[index] * Second);
        EXPECT_EQ(storedEvents(), c.stored);
        closePc();
        m_entity.reset();
    }
}

TEST_F(PcOnlineKeysTest, APassageGathersItsSecondLineAndClosesAtItsDeadline)
{
    DrivenPcOnline& worker = start("PC_AS", 3);
    // A car of run 1 passed long ago: bib 12 now runs its run 2.
    race().eventsModel()->store(boost::none, 12, 1, 0, 1, T0 - 100 * Second, 1);
    // These two impulses reach the second line before the car reaches the first, at -1.5 s and
    // -0.5 s. Only the later one is near enough to belong to the passage: it gets run 2 and a
    // link, while the earlier keeps run 0 and no link.
    impulse(worker, 1, T0 - Second * 3 / 2);
    impulse(worker, 1, T0 - Second / 2);
    impulse(worker, 0, T0, 12);
    impulse(worker, 1, T0 + Second * 2 / 5);
    EXPECT_EQ(serialKinds(), "00 00 120 00");
    paper.clear();
    // A check at exactly 3 s after the first line leaves the passage open and prints nothing; the
    // one at 4 s closes it.
    worker.checkTubePassages(T0 + 3 * Second);
    EXPECT_TRUE(paper.lines().isEmpty()) << paperText();
    EXPECT_TRUE(worker.tubeState(0).deadline.is_initialized());

    worker.checkTubePassages(T0 + 4 * Second);
    // Model row 3 is bib 12's own impulse, after the old run and the two early ones. The members
    // of the passage all carry its RowIndex in Aux, and that includes the row itself.
    const qint64 passage = rowIndexAt(3);
    const std::string aux = std::to_string(passage);
    EXPECT_EQ(storedWithAux(), "12/1/0/- 0/0/1/- 0/2/1/" + aux + " 12/2/0/" + aux + " 0/2/1/" + aux);
    EXPECT_EQ(occurrences(paperText(), "Run 2"), 1) << paperText();
    EXPECT_EQ(lastPrintedLine(), "________________________");
    EXPECT_FALSE(worker.tubeState(0).deadline.is_initialized());

    // A reprint of any of its rows prints the passage again.
    paper.clear();
    worker.onReprintVintageCarPassage(2);
    EXPECT_EQ(occurrences(paperText(), "Run 2"), 1) << paperText();
    // A reprint begins with a separator line as well as ending with one.
    EXPECT_EQ(firstPrintedLine(), "________________________");
    EXPECT_EQ(lastPrintedLine(), "________________________");
}

TEST_F(PcOnlineKeysTest, ARunOnePassagePrintsNoRunLine)
{
    DrivenPcOnline& worker = start("PC_AS", 3);
    impulse(worker, 0, T0, 12);
    impulse(worker, 1, T0 + Second);
    paper.clear();
    worker.checkTubePassages(T0 + 10 * Second);
    // The run is printed only from the second one on; for run 1 the paper has no "Run " line at
    // all, though the two impulses are linked as usual.
    EXPECT_EQ(occurrences(paperText(), "Run "), 0) << paperText();
    const std::string aux = std::to_string(rowIndexAt(0));
    EXPECT_EQ(storedWithAux(), "12/1/0/" + aux + " 0/1/1/" + aux);
}

TEST_F(PcOnlineKeysTest, AFirstLineCrossedAgainInsideThePassageJoinsIt)
{
    DrivenPcOnline& worker = start("PC_AS", 3);
    impulse(worker, 0, T0, 12);
    impulse(worker, 0, T0 + Second / 2);
    const std::string aux = std::to_string(rowIndexAt(0));
    // An impulse that joins is linked at once, without a bib and without waiting for one. The
    // impulse that opened the passage gets its link to itself only when the passage closes, as the
    // last check shows.
    EXPECT_EQ(storedWithAux(), "12/1/0/- 0/1/0/" + aux);
    EXPECT_FALSE(worker.isEventPending());
    EXPECT_EQ(serialKinds(), "120 00");
    worker.checkTubePassages(T0 + 5 * Second);
    EXPECT_EQ(storedWithAux(), "12/1/0/" + aux + " 0/1/0/" + aux);
}

TEST_F(PcOnlineKeysTest, TheNextTubeTakesTheCarOfTheCrossingNotItsRepeatedFirstLine)
{
    DrivenPcOnline& worker = start("PC_AS", 3, 3);
    impulse(worker, 0, T0);
    pad->script({{5, P::QKEY_ENTER}});
    worker.take(PcOnlineThread::BibEntryCommand);
    // The car's first line again: it joins the passage without a bib.
    impulse(worker, 0, T0 + Second / 2);
    ASSERT_FALSE(worker.isEventPending());

    // A bib typed now asks about the car of the crossing, not about the
    // impulse that joined it.
    answerSure = false;
    pad->script({{8, P::QKEY_ENTER}});
    worker.take(PcOnlineThread::BibEntryCommand);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].toStdString(), "N.5 did not finished!\nDeclare it DNF and pass to the set number");

    // With no current bib, the 5 stored for the second tube can only come from the car's earlier
    // crossing.
    worker.setCurrentBibNumber(boost::none);
    impulse(worker, 0, T0 + 10 * Second);
    EXPECT_EQ(storedEvents(), "5/1/0/1 0/1/0/1 5/1/2/1");
}

TEST_F(PcOnlineKeysTest, NoCarIsDeclaredForACrossingWithoutABib)
{
    DrivenPcOnline& worker = start("PC_AS", 3, 3);
    // A crossing with bib 0 belongs to no known car. The prepared yes would let a declaration
    // through if a question came up, so both the empty question list and the single row matter.
    race().eventsModel()->store(boost::none, 0, 1, 0, 1, T0, 1);
    answerSure = true;
    pad->script({{8, P::QKEY_ENTER}});
    worker.take(PcOnlineThread::BibEntryCommand);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(storedEvents(), "0/1/0/1");
}

TEST_F(PcOnlineKeysTest, ADeclarationIsNoCrossingForTheNextTube)
{
    DrivenPcOnline& worker = start("PC_AS", 3, 3);
    impulse(worker, 0, T0);
    pad->script({{5, P::QKEY_ENTER}});
    worker.take(PcOnlineThread::BibEntryCommand);
    answerSure = true;
    // The declaration for bib 7 is now the newest event. The next tube has to look past it to the
    // crossing of bib 5.
    worker.onDeclareDNF(7, 1);
    worker.setCurrentBibNumber(boost::none);
    impulse(worker, 0, T0 + 10 * Second);
    EXPECT_EQ(storedEvents(), "5/1/0/1 7/1/65535/260 5/1/2/1");
}

// The bib typed for a passage's impulse gives the passage its run: the
// impulses that join it take that run and are linked when it closes, also
// when the race writes a changed event again under a new row.
TEST_F(PcOnlineKeysTest, ATypedBibOfALaterRunGivesThePassageItsRun)
{
    // Both ways of saving a changed event are tried: in the same row, and as a new row that leaves
    // the old one behind as annulled.
    for (const bool newRowAfterChanges : {false, true}) {
        SCOPED_TRACE(newRowAfterChanges);
        DrivenPcOnline& worker = start("PC_AS", 3);
        race().setIsCreateNewEventAfterChanges(newRowAfterChanges);
        race().eventsModel()->store(boost::none, 12, 1, 0, 1, T0 - 100 * Second, 1);
        // The impulse has no bib when the passage opens, so run 2 can only be known once 12 is
        // typed. The second line crossed a second later must already take that run.
        impulse(worker, 0, T0);
        ASSERT_TRUE(worker.isEventPending());
        pad->script({{12, P::QKEY_ENTER}});
        worker.take(PcOnlineThread::BibEntryCommand);
        ASSERT_FALSE(worker.isEventPending());
        impulse(worker, 1, T0 + Second);
        paper.clear();
        worker.checkTubePassages(T0 + 10 * Second);
        EXPECT_FALSE(worker.tubeState(0).deadline.is_initialized());
        EXPECT_EQ(occurrences(paperText(), "Run 2"), 1) << paperText();
        const int rows = race().eventsModel()->rowCount();
        // When changes write new rows, the valid row of the first line is the last but one, with
        // its second line after it. Otherwise it stays at row 1, right after the old run.
        const std::string aux = std::to_string(rowIndexAt(newRowAfterChanges ? rows - 2 : 1));
        // Rows with flag bit 32 are annulled; leaving them out makes the result the same for both
        // settings.
        EXPECT_EQ(sqlite3(QStringLiteral("SELECT group_concat(BibNumber || '/' || Run || '/' || LogicalChannel || '/' "
                                         "|| coalesce(Aux, '-'), ' ') FROM (SELECT * FROM Events WHERE idRace = '%1' "
                                         "AND (Flag & 32) = 0 ORDER BY RowIndex)")
                              .arg(m_entity->idRace().toString())),
                  "12/1/0/- 12/2/0/" + aux + " 0/2/1/" + aux);
        closePc();
        m_entity.reset();
    }
}

TEST_F(PcOnlineKeysTest, ARoundedStartKeepsThePassagesOwnImpulse)
{
    DrivenPcOnline& worker = start("PC_AS", 3);
    // Whole seconds rounded up: the impulses are stored on the next second
    // and the passage still holds its own.
    race().setTimePrecision(P::TIME_PRECISION_SEC);
    race().setIsIaafRule(true);
    race().setIsCronoCut(true);
    // T0 + 0.2 s is stored as T0 + 1 s, later than the impulse really came. The passage must still
    // count it as its own, and both rows end up linked to it.
    impulse(worker, 0, T0 + Second / 5, 12);
    impulse(worker, 1, T0 + Second / 2);
    worker.checkTubePassages(T0 + 10 * Second);
    const std::string aux = std::to_string(rowIndexAt(0));
    EXPECT_EQ(storedWithAux(), "12/1/0/" + aux + " 0/1/1/" + aux);
}

// The race file stores an impulse rounded as the race rounds at that
// moment; whole seconds rounded up set by the operator just after the store
// (the settings are written on another thread) make the passage start on
// the next second, after its own impulse, which still belongs to it.
TEST_F(PcOnlineKeysTest, APassageOpenedUnderALaterRoundingKeepsItsOwnImpulse)
{
    DrivenPcOnline& worker = start("PC_AS", 3);
    // Changes the rounding from inside the store, as soon as the row is inserted: the event is
    // already written with the old rounding while the passage is still to be opened. The lambda
    // runs directly in that call, so the moment is the same in every run.
    const QMetaObject::Connection roundingChange =
        QObject::connect(race().eventsModel(), &QAbstractItemModel::rowsInserted, [this] {
            race().setTimePrecision(P::TIME_PRECISION_SEC);
            race().setIsIaafRule(true);
            race().setIsCronoCut(true);
        });
    impulse(worker, 0, T0 + Second / 5, 12);
    // Taken off again after the first impulse, since the change is needed only once.
    QObject::disconnect(roundingChange);
    impulse(worker, 1, T0 + Second / 2);
    worker.checkTubePassages(T0 + 10 * Second);
    const std::string aux = std::to_string(rowIndexAt(0));
    EXPECT_EQ(storedWithAux(), "12/1/0/" + aux + " 0/1/1/" + aux);
}

TEST_F(PcOnlineKeysTest, ABibTheRaceFileRefusesKeepsTheImpulsePendingAndReopensTheEntry)
{
    DrivenPcOnline& worker = start("PC_AS", 3);
    impulse(worker, 0, T0);
    ASSERT_TRUE(worker.isEventPending());
    // Created only after the impulse is stored, as they would refuse that as well. One blocks
    // changing a row and the other writing a new one, so the typed bib cannot be saved by either
    // way.
    exec(QStringLiteral("CREATE TRIGGER refuseChanges BEFORE UPDATE ON Events BEGIN SELECT RAISE(ABORT, 'no'); END"));
    exec(QStringLiteral("CREATE TRIGGER refuseCopies BEFORE INSERT ON Events BEGIN SELECT RAISE(ABORT, 'no'); END"));
    const std::string sentBefore = serialKinds();
    // Bib 12 cannot be saved, so the entry opens again and Escape ends it. The impulse stays
    // pending without a bib, and nothing about bib 12 goes out on the serial line.
    pad->script({{12, P::QKEY_ENTER}, {0, P::QKEY_ESCAPE}});
    worker.take(PcOnlineThread::BibEntryCommand);
    EXPECT_EQ(pad->offered.size(), 2u);
    EXPECT_TRUE(worker.isEventPending());
    EXPECT_EQ(storedEvents(), "0/1/0/1");
    EXPECT_EQ(serialKinds(), sentBefore);
}

TEST_F(PcOnlineKeysTest, TheReferenceWindowTriesTheNextCandidate)
{
    struct WindowCase
    {
        const char* name;
        // The expected time since the first tube, in seconds, with 2 s allowed on each side: 30
        // accepts 28 to 32 s and so bib 21, 10 accepts 8 to 12 s and so bib 22. With 60 neither
        // fits, and the impulse is stored with bib 0 and flag 4 instead of 1.
        qint64 previousTube;
        std::string stored;
    };
    // Bibs 21 and 22 are expected on tube 1; 21 crossed tube 0 at T0 - 30 s,
    // 22 at T0 - 10 s; the window wants 10 s (+- 2 s) or 30 s.
    // clang-format off
    const WindowCase cases[] = {
        {"first candidate fits",   30, "21/1/0/1 22/1/0/1 21/1/2/1"},
        {"second candidate fits",  10, "21/1/0/1 22/1/0/1 22/1/2/1"},
        {"no candidate fits",      60, "21/1/0/1 22/1/0/1 0/1/2/4"},
    };
    // clang-format on
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrivenPcOnline& worker = start("PC_AS", 3);
        race().eventsModel()->store(boost::none, 21, 1, 0, 1, T0 - 30 * Second, 1);
        race().eventsModel()->store(boost::none, 22, 1, 0, 1, T0 - 10 * Second, 1);
        // The lists computed from the events first, then the expected cars.
        ASSERT_TRUE(waitFor([this] { return race().nextToModel()->isListsReady(); }));
        ASSERT_TRUE(addNextTo(21, 1, 2));
        ASSERT_TRUE(addNextTo(22, 1, 2));
        UI::RaceState::ReferenceData window;
        window.time = c.previousTube * Second;
        window.lowerGap = 2;
        window.upperGap = 2;
        // The window belongs to tube 1, whose first line is input 2, the channel of the impulse
        // that follows.
        race().setReferenceData(1, window);
        impulse(worker, 2, T0);
        EXPECT_EQ(storedEvents(), c.stored);
        closePc();
        m_entity.reset();
    }
}

TEST_F(PcOnlineKeysTest, ShortcutKeysEndThePassagesOfTheFirstTwoTubesOnly)
{
    DrivenPcOnline& worker = start("PC_AS", 3);
    // With inputs of their own, channel 0 opens a passage in tube 0 and channel 2 one in tube 1,
    // each with a deadline 3 s after its impulse.
    impulse(worker, 0, T0, 12);
    impulse(worker, 2, T0, 13);
    ASSERT_TRUE(worker.tubeState(0).deadline.is_initialized());
    ASSERT_TRUE(worker.tubeState(1).deadline.is_initialized());
    const qint64 before = UI::DateTime::getDateTime();
    // The lap and aux keys must leave both deadlines where they were; the checks after them would
    // show any shift.
    worker.onShortCutLapVintageCar();
    worker.onShortCutAuxVintageCar();
    EXPECT_EQ(*worker.tubeState(0).deadline, T0 + 3 * Second);
    EXPECT_EQ(*worker.tubeState(1).deadline, T0 + 3 * Second);
    worker.onShortCutStartVintageCar();
    EXPECT_TRUE(worker.tubeState(0).startedByShortcut);
    // The start key moves the deadline of tube 0 to the present or later. The clock was read
    // before the key, so it gives a lower bound that does not depend on how fast the test runs.
    EXPECT_GE(*worker.tubeState(0).deadline, before);
    worker.onShortCutStartVintageCar();
    // A second press while the passage from the first is still open adds no further time.
    EXPECT_EQ(worker.tubeShortcutTimes(0).size(), 1);
    // The stop key acts on tube 1 in the same way, and tube 2 stays without a passage.
    worker.onShortCutStopVintageCar();
    EXPECT_TRUE(worker.tubeState(1).startedByShortcut);
    EXPECT_FALSE(worker.tubeState(2).deadline.is_initialized());
}

} // namespace
} // namespace Kx::Qiv3::Test

#include "pconline_keys_test.moc"
