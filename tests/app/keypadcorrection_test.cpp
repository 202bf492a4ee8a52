// The keypad correction of a timing event as an operator runs it: the
// program worker's thread inside the dialog, the time typed into the page's
// line-input field through the worker's key control, the questions and the
// boxes answered in the main window's real box documents. What is checked
// is what the race file, its change log, the serial lines and the printer
// got.
#include "boxanswers.h"
#include "paperreading.h"

#include "app/keycontrol.h"

#include <QKeyEvent>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using Entities::Event;
using EventPtr = Entities::EntityPtr<Event>;
using UI::DateTime;
using UI::EventsListModelEx;
using UI::RunningRace;
using namespace EventFlags;

using namespace BoxAnswers;

// Digits given here replace whatever the field holds: perform() waits until the entry is open,
// empties the field and puts the cursor at 0 before the first key is sent. Use it for the first
// input and typeOn() for what follows.
Act type(const char* digits)
{
    return {Act::Type, QString::fromLatin1(digits), 0, {}, false};
}
// Continues at the cursor without clearing. In the backspace case "1032" loses its last digit and
// "015" is added, so the field ends with 103015, which is stored as 10:30:15.
Act typeOn(const char* digits)
{
    return {Act::TypeOn, QString::fromLatin1(digits), 0, {}, false};
}
Act backspace()
{
    return {Act::Backspace, {}, 0, {}, false};
}
// A key sent to the time field once the entry is open. In the cases Return and Enter confirm,
// Escape leaves without storing, and F1, F2 and F3 confirm through the date, run and number boxes.
Act press(int key)
{
    return {Act::Key, {}, key, {}, false};
}
// Not a key at all: perform() calls setQuit() on the key control, the way a worker is ended while
// the operator is still typing.
Act quit()
{
    return {Act::Quit, {}, 0, {}, false};
}

// The outputs observed, as text: "kind bib" for the serial records, the
// printed event lines as "kind bib" (with " date" when the event's date
// follows its time), "times bib stop-mark" and "result bib" for the result
// printouts, all read off the paper: a result without a time prints no
// time lines, an event without bib and status no line.
struct Outputs
{
    // Records in the order sent, separated by ", ". In the cases "K 7" goes with a changed time of
    // bib 7, "a 7" with an annulled event and "0 7" with an event that was added or moved.
    const char* serial;
    // Kinds here differ from the serial ones: a changed time is "K 7" on the serial line but "5 7"
    // on paper, and an annulled event is "a 7" there but "1 7" here.
    const char* lines;
    // An empty string is an expectation too: it demands that no result was printed.
    const char* results;
};

// Two threads meet here. correctEvent() runs on a worker thread and blocks on the key control,
// while perform() plays the operator on the field. Both sides share the control and the field, and
// only after correct() has returned do the tests read the rows, the change log, the serial records
// and the paper.
class KeypadCorrectionTest : public RaceWithBoxesTest
{
protected:
    // The order of sending is kept, so a case also fixes which record goes first, as in "a 7, 0 8"
    // where the annulled source precedes the new event.
    std::string serialRecords() const
    {
        QStringList sent;
        for (const UI::TestSerial::RecordingSerial::EventOutput& output : serial.sentEvents())
            sent.append(QStringLiteral("%1 %2").arg(QLatin1Char(output.kind)).arg(output.event->BibNumber()));
        return sent.join(QStringLiteral(", ")).toStdString();
    }
    std::string printedLines() const
    {
        return UI::TestPaper::eventLinesOn(printer, paper.lines()).join(QStringLiteral(", ")).toStdString();
    }
    std::string printedResults() const
    {
        return UI::TestPaper::resultsOn(paper.pieces()).join(QStringLiteral(", ")).toStdString();
    }
    // Purges come first and redo requests after them, whatever order they were made in, so this
    // text cannot show whether a redo was asked before a purge.
    std::string rankingRequests() const
    {
        QStringList requests;
        const UI::RankingsListModelEx& ranking = *race->realTimeRankingModel();
        for (const auto& purge : ranking.purges())
            requests.append(
                QStringLiteral("purge %1/%2/%3").arg(purge.bibNumber).arg(purge.run).arg(purge.logicalChannel));
        // Redo requests are only counted: two of them give "redo, redo".
        for (int redo = ranking.redoRequests().size(); redo > 0; --redo)
            requests.append(QStringLiteral("redo"));
        return requests.join(QStringLiteral(", ")).toStdString();
    }
    // All three outputs are compared even after one differs, and the name is added to each failure
    // so that a shared helper still tells which case failed.
    void expectOutputs(const Outputs& expected, const char* name) const
    {
        EXPECT_EQ(serialRecords(), expected.serial) << name;
        EXPECT_EQ(printedLines(), expected.lines) << name;
        EXPECT_EQ(printedResults(), expected.results) << name;
    }

    // Runs the dialog on a worker thread of its own, as a program worker
    // does, while the operator acts on the page. The result, or nothing when
    // the dialog did not end after the acts (it is then ended).
    boost::optional<bool> correct(const EventPtr& event, const std::vector<Act>& acts, bool keyOption = false,
                                  const Stored& missing = {}, qint64 missingFlags = 0, bool printNewResult = false,
                                  bool askAnnulPrevious = false)
    {
        return runWhileActing(
            [&] {
                // Of the missing event only bib, run and channel are handed over; its time is not,
                // since the operator types it. When an existing event is corrected these stay at
                // their zero defaults. The lambda captures by reference, so it must have finished
                // before correct() returns.
                return model().correctEvent(control, field, event, missing.bib, missing.run, 1, missing.channel,
                                            missingFlags, keyOption, printNewResult, askAnnulPrevious);
            },
            acts);
    }

    // Called for one act at a time. Acts that need the time entry wait for it first, whereas
    // TypeOn and Backspace rely on an earlier act having opened it, so a sequence must not begin
    // with them.
    void perform(const Act& act) override
    {
        switch (act.kind) {
        case Act::Type:
            waitForEntry();
            // The field may already hold a time when the entry opens. Without emptying it and
            // resetting the cursor, the typed digits would mix with the old ones.
            field->setProperty("text", QString());
            field->setProperty("cursorPosition", 0);
            typeDigits(act.text);
            break;
        case Act::TypeOn:
            typeDigits(act.text);
            break;
        case Act::Backspace:
            sendKey(Qt::Key_Backspace, QString());
            break;
        case Act::Key:
            waitForEntry();
            pressOnField(act.key);
            break;
        case Act::Input:
        case Act::Sure:
        case Act::Question:
            // These three kinds concern a box in the main window, not the time field, so there is
            // no wait for the entry here.
            answerBox(act);
            break;
        case Act::Quit:
            waitForEntry();
            // Waiting first makes sure the quit reaches a dialog that is already taking input,
            // rather than one that has not started.
            control.setQuit();
            break;
        }
    }

    // Must stay a void function, because a fatal gtest assertion returns from the function it
    // stands in. The wait keeps processing events while it polls, which lets the page react to
    // what the worker thread asks for.
    void waitForEntry()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return field->property("isActive").toBool(); }, AnswerWaitMs))
            << "no time entry";
    }

    void typeDigits(const QString& digits)
    {
        // Only the characters 0 to 9 are meant here: digitValue() is -1 for anything else and
        // would yield the key just before Key_0. For "3" the result is Key_3 with the text "3".
        for (QChar digit : digits)
            sendKey(Qt::Key(Qt::Key_0 + digit.digitValue()), QString(digit));
    }

    // Press and release are sent as a pair, and sendEvent() returns only after the field has
    // handled each one. The events can therefore live on the stack, and this must run on the
    // thread the field belongs to.
    void sendKey(Qt::Key key, const QString& text)
    {
        QKeyEvent pressEvent(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &pressEvent);
        QKeyEvent releaseEvent(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &releaseEvent);
    }

    // Every key goes through the field's own key handling, as the device's
    // keys do.
    void pressOnField(int key) { sendKey(Qt::Key(key), QString()); }

    // Ends a dialog that is still open after the last act, by the same call as the Quit act, so
    // that the worker thread can finish.
    void unblock() override { control.setQuit(); }

    UI::KeyControl control;
};

// --- The cases ---

constexpr int SI = RunningRace::SingleStartProgram;
constexpr int PC = RunningRace::PcOnlineProgram;

// One correction: the program, the events stored before it (the first is
// the event corrected, unless a missing event is entered), the operator's
// acts and what must come of them.
struct CorrectionCase
{
    // Each setter returns the case itself, so a case reads as one chained expression. What is not
    // set keeps a default that expects nothing: result false, no rows, no log, no output, no box
    // and no message. Texts are kept as pointers and not copied, so pass string literals.
    explicit CorrectionCase(const char* caseName) : name(caseName) {}

    CorrectionCase& program(int type)
    {
        programType = type;
        return *this;
    }
    CorrectionCase& events(std::vector<Stored> stored)
    {
        before = std::move(stored);
        return *this;
    }
    // A missing event of the bib, run and channel is entered.
    CorrectionCase& missing(const Stored& event, qint64 flags)
    {
        missingEvent = event;
        missingFlags = flags;
        // A flag of its own is needed because events() may be used as well: the stored events are
        // then only the background, such as a stop the bib already has, and none of them is the
        // one corrected.
        isMissing = true;
        return *this;
    }
    CorrectionCase& lapsToDo(uint laps)
    {
        lapToBeStop = laps;
        return *this;
    }
    CorrectionCase& askingAnnulPrevious()
    {
        askAnnulPrevious = true;
        return *this;
    }
    CorrectionCase& printingNewResult()
    {
        printNewResult = true;
        return *this;
    }
    CorrectionCase& operatorActs(std::vector<Act> sequence)
    {
        acts = std::move(sequence);
        return *this;
    }
    CorrectionCase& gives(bool value, const char* storedRows, const char* logged)
    {
        result = value;
        rows = storedRows;
        changeLog = logged;
        return *this;
    }
    CorrectionCase& outputs(const char* serialRecords, const char* lines, const char* results)
    {
        expected = {serialRecords, lines, results};
        return *this;
    }
    // The titles of the boxes shown, separated by " | ".
    CorrectionCase& boxes(const char* titles)
    {
        asked = titles;
        return *this;
    }
    // The texts the input boxes offered, separated by " | ".
    CorrectionCase& offers(const char* texts)
    {
        offered = texts;
        return *this;
    }
    // What the information bar showed, separated by " | ".
    CorrectionCase& tells(const char* messages)
    {
        told = messages;
        return *this;
    }
    // The real-time ranking was up to date; what it was asked, as
    // "purge bib/run/channel" and "redo".
    CorrectionCase& rankingUpToDate(const char* requests)
    {
        // Set together with the expected requests: the test passes the flag to the ranking before
        // storing anything. An empty string here demands no request, whereas leaving the setter
        // out skips the check.
        isRankingUpdated = true;
        ranking = requests;
        return *this;
    }

    const char* name;
    int programType = SI;
    // The order matters: the first entry is the event corrected, and the numbers in the change log
    // follow this order from 0.
    std::vector<Stored> before;
    bool isMissing = false;
    Stored missingEvent{0, 0, 0, 0};
    qint64 missingFlags = 0;
    uint lapToBeStop = 0;
    bool askAnnulPrevious = false;
    bool printNewResult = false;
    std::vector<Act> acts;
    // In these cases true means that a time was stored: a new time, a new date or a missing event.
    // Moving an event to another run or number with the time left as it was gives false although
    // rows have changed.
    bool result = false;
    // Rows separated by a blank, each as bib/run/channel/flags/time. A stop of bib 7 in run 1
    // starts as 7/1/65535/20004/09:00:00; a correction turns the flags into 20044, an annulment
    // into 20024. A time on the next day ends in "+1d".
    const char* rows = "";
    // Entries name the event by its position: "0.Ticks" is a changed time of the first event and
    // "1+" an added second one. "1+ 0.Flag" thus reads as a new event stored first and the source
    // flagged afterwards.
    const char* changeLog = "";
    Outputs expected{"", "", ""};
    const char* asked = "";
    // Null means not checked, unlike the titles and messages beside it, which are compared in
    // every case.
    const char* offered = nullptr;
    const char* told = "";
    bool isRankingUpdated = false;
    const char* ranking = nullptr;
};

// Found by gtest through the type's namespace. It keeps the failure output to the case name
// instead of a dump of the object's bytes.
void PrintTo(const CorrectionCase& c, std::ostream* out)
{
    *out << c.name;
}

// Becomes part of the test's name, so gtest needs it to be unique within a suite instance and made
// only of letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<CorrectionCase>& info)
{
    return info.param.name;
}

// The parameter is added in a derived class so that the plain fixture stays usable for tests
// without one, such as the refused writes below.
class KeypadCorrectionCases : public KeypadCorrectionTest, public ::testing::WithParamInterface<CorrectionCase>
{
};

TEST_P(KeypadCorrectionCases, StoresPrintsAndSendsWhatTheOperatorEntered)
{
    const CorrectionCase& c = GetParam();
    // The race is set up before anything is stored, and each setting is written for every case,
    // defaults included.
    race->setProgramType(c.programType);
    race->setLapToBeStop(c.lapToBeStop);
    race->realTimeRankingModel()->setRankingUpdated(c.isRankingUpdated);
    EventPtr corrected;
    for (const Stored& row : c.before) {
        const EventPtr stored = store(row);
        if (!corrected)
            corrected = stored;
    }
    if (c.isMissing)
        corrected.reset();
    // Marked after the preparing stores, so the log compared below holds only what the correction
    // itself changed.
    markChangeLog();

    // Compared as an optional, so a dialog that never ended by itself fails even where false is
    // expected: an empty optional differs from one holding false.
    EXPECT_EQ(correct(corrected, c.acts, false, c.missingEvent, c.missingFlags, c.printNewResult,
                      c.askAnnulPrevious),
              boost::optional<bool>(c.result));
    EXPECT_EQ(storedRows(), c.rows);
    EXPECT_EQ(changeLogSinceMark(), c.changeLog);
    expectOutputs(c.expected, c.name);
    EXPECT_EQ(asked.join(QStringLiteral(" | ")).toStdString(), c.asked);
    EXPECT_EQ(infoMessages.join(QStringLiteral(" | ")).toStdString(), c.told);
    if (c.offered) {
        EXPECT_EQ(offered.join(QStringLiteral(" | ")).toStdString(), c.offered);
    }
    if (c.ranking) {
        EXPECT_EQ(rankingRequests(), c.ranking);
    }
}

// The stored stop is at 09:00:00 throughout. Typing 103015 stores 10:30:15 and sends, prints and
// logs it, while typing 090000 confirms the time already there, which counts as no change: nothing
// is logged, sent or printed and the flags keep their value.
INSTANTIATE_TEST_SUITE_P(
    TimeTyped, KeypadCorrectionCases,
    ::testing::Values(
        CorrectionCase("DigitsConfirmed")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("103015"), press(Qt::Key_Return)})
            .gives(true, "7/1/65535/20044/10:30:15", "0.Ticks 0.Flag")
            .outputs("K 7", "5 7", "result 7"),
        CorrectionCase("CorrectedWithBackspace")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("1032"), backspace(), typeOn("015"), press(Qt::Key_Enter)})
            .gives(true, "7/1/65535/20044/10:30:15", "0.Ticks 0.Flag")
            .outputs("K 7", "5 7", "result 7"),
        CorrectionCase("Escape")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("1111"), press(Qt::Key_Escape)})
            .gives(false, "7/1/65535/20004/09:00:00", ""),
        CorrectionCase("ConfirmedUnchanged")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("090000"), press(Qt::Key_Return)})
            .gives(false, "7/1/65535/20004/09:00:00", ""),
        // The worker's quit handler ends the entry: nothing is applied, not
        // even to a missing event, which has no time to fall back on.
        CorrectionCase("EndedByTheWorker")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("1111"), quit()})
            .gives(false, "7/1/65535/20004/09:00:00", ""),
        CorrectionCase("MissingEventEndedByTheWorker")
            .missing({7, 1, 2, 0}, LAP_BIT_FLAG)
            .operatorActs({type("1111"), quit()})
            .gives(false, "", "")),
    caseName);

// These titles tell an act which box it answers. The expected lists in boxes() spell the same
// texts out again, so a changed title has to be changed in both places.
const QString NewDate = QStringLiteral("Insert new date");
const QString NewRun = QStringLiteral("Insert new run");
const QString NewNumber = QStringLiteral("Insert new number");
const QString AnnulSource = QStringLiteral("Annul source event");

// The box offers the event's own date, 15/03/2026. Entering the 16th with the time left at
// 09:00:00 moves the event by a day, which counts as a time change: the result is true and the
// line is printed with its date. When the box is cancelled or the date does not exist, the typed
// 101010 is dropped with it and the event stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Date, KeypadCorrectionCases,
    ::testing::Values(
        CorrectionCase("OnlyTheDateChangedPrintsTheLineWithTheDate")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("090000"), press(Qt::Key_F1), input(NewDate, "16/03/2026")})
            .gives(true, "7/1/65535/20044/09:00:00+1d", "0.Ticks 0.Flag")
            .outputs("K 7", "5 7 date", "result 7")
            .boxes("Insert new date")
            .offers("15/03/2026"),
        CorrectionCase("DateBoxCancelled")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("101010"), press(Qt::Key_F1), input(NewDate, "16/03/2026", Qt::Key_F5)})
            .gives(false, "7/1/65535/20004/09:00:00", "")
            .boxes("Insert new date"),
        CorrectionCase("ImpossibleDateIsRefused")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("101010"), press(Qt::Key_F1), input(NewDate, "31/02/2026")})
            .gives(false, "7/1/65535/20004/09:00:00", "")
            .boxes("Insert new date")
            .tells("ERROR: \"31/02/2026\" is not valid")),
    caseName);

// A moved event keeps its row, but the bib's other events are copied: in TheBibsOtherEventsFollow
// the stop's run becomes 2, then a new start is stored in run 2 ("2+") and the old one in run 1 is
// annulled ("1.Flag"), so three rows remain from two. If the operator says no, only the stop
// moves. An annulment refused in the new run calls off the whole correction, and bib 0 is not
// asked about other events.
INSTANTIATE_TEST_SUITE_P(
    Run, KeypadCorrectionCases,
    ::testing::Values(
        // Refusing to annul the start the bib has in the new run keeps both.
        CorrectionCase("RefusedWhereTheBibHasAStart")
            .events({{7, 1, Start, NineOClock}, {7, 2, Start, NineOClock + 10 * Minute}})
            .operatorActs({type("090000"), press(Qt::Key_F2), input(NewRun, "2"),
                           sure(QStringLiteral("Annul previous START (09:10:00.00_00)"), false)})
            .gives(false, "7/1/0/20001/09:00:00 7/2/0/20001/09:10:00", "")
            .boxes("Insert new run | Annul previous START (09:10:00.00_00)"),
        CorrectionCase("TheBibsOtherEventsFollow")
            .events({{7, 1, Stop, NineOClock}, {7, 1, Start, NineOClock - Minute}})
            .rankingUpToDate("purge 7/1/65535")
            .operatorActs({type("090000"), press(Qt::Key_F2), input(NewRun, "2"),
                           sure(QStringLiteral("Other events exist for N.7. Change run from 1 to 2"), true)})
            .gives(false, "7/2/65535/20044/09:00:00 7/1/0/20021/08:59:00 7/2/0/20041/08:59:00",
                   "0.Flag 0.Run 2+ 1.Flag")
            .outputs("0 7, a 7, 0 7", "1 7, 0 7, 1 7, 0 7", "times 7 1")
            .boxes("Insert new run | Other events exist for N.7. Change run from 1 to 2"),
        CorrectionCase("OtherEventsStayWhenTheOperatorSaysNo")
            .events({{7, 1, Stop, NineOClock}, {7, 1, Start, NineOClock - Minute}})
            .operatorActs({type("091000"), press(Qt::Key_F2), input(NewRun, "2"),
                           sure(QStringLiteral("Other events exist for N.7. Change run from 1 to 2"), false)})
            .gives(true, "7/2/65535/20044/09:10:00 7/1/0/20001/08:59:00", "0.Flag 0.Run 0.Ticks")
            .outputs("0 7, K 7", "1 7, 0 7, 5 7", "result 7")
            .boxes("Insert new run | Other events exist for N.7. Change run from 1 to 2"),
        // Another competitor's stop in the new run, and another event
        // without a number in the old one, are none of its business.
        CorrectionCase("AnEventWithoutNumberMovesAlone")
            .events({{0, 1, Stop, NineOClock}, {5, 2, Stop, NineOClock + Minute}, {0, 1, Stop, NineOClock + Hour}})
            .operatorActs({type("090000"), press(Qt::Key_F2), input(NewRun, "2")})
            .gives(false, "0/2/65535/20044/09:00:00 5/2/65535/20004/09:01:00 0/1/65535/20004/10:00:00",
                   "0.Flag 0.Run")
            .outputs("0 0", "", "")
            .boxes("Insert new run"),
        CorrectionCase("RunZeroIsRefused")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("090000"), press(Qt::Key_F2), input(NewRun, "0")})
            .gives(false, "7/1/65535/20004/09:00:00", "")
            .boxes("Insert new run")
            .tells("ERROR: \"0\" is not valid")),
    caseName);

// A new number never rewrites the source row. A second event is added with the new bib, and the
// source is annulled only if the operator agrees. In NumberAndTimeTogether the source keeps
// 09:00:00 and run 1 with flags 20024, while the copy for bib 8 gets run 2 and then 09:15:00,
// hence the log "1+ 0.Flag 1.Ticks". In the PC case no run is asked and the copy lands in run 1
// although the source was in run 2.
INSTANTIATE_TEST_SUITE_P(
    Number, KeypadCorrectionCases,
    ::testing::Values(
        // The source stays; a keyboard event carries the new number.
        CorrectionCase("SourceKept")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("090000"), press(Qt::Key_F3), input(NewNumber, "8"), input(NewRun, "1"),
                           sure(AnnulSource, false)})
            .gives(false, "7/1/65535/20004/09:00:00 8/1/65535/20044/09:00:00", "1+")
            .outputs("0 8", "0 8", "")
            .boxes("Insert new number | Insert new run | Annul source event")
            .offers("7 | 1"),
        // Asked for by the worker, the new result is printed, once.
        CorrectionCase("SourceKeptWithItsNewResult")
            .events({{7, 1, Stop, NineOClock}})
            .printingNewResult()
            .operatorActs({type("090000"), press(Qt::Key_F3), input(NewNumber, "8"), input(NewRun, "1"),
                           sure(AnnulSource, false)})
            .gives(false, "7/1/65535/20004/09:00:00 8/1/65535/20044/09:00:00", "1+")
            .outputs("0 8", "0 8", "")
            .boxes("Insert new number | Insert new run | Annul source event"),
        CorrectionCase("SourceAnnulled")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("090000"), press(Qt::Key_F3), input(NewNumber, "8"), input(NewRun, "1"),
                           sure(AnnulSource, true)})
            .gives(false, "7/1/65535/20024/09:00:00 8/1/65535/20044/09:00:00", "1+ 0.Flag")
            .outputs("a 7, 0 8", "1 7, 0 8", "")
            .boxes("Insert new number | Insert new run | Annul source event"),
        CorrectionCase("NumberAndTimeTogether")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("091500"), press(Qt::Key_F3), input(NewNumber, "8"), input(NewRun, "2"),
                           sure(AnnulSource, true)})
            .gives(true, "7/1/65535/20024/09:00:00 8/2/65535/20044/09:15:00", "1+ 0.Flag 1.Ticks")
            .outputs("a 7, 0 8, K 8", "1 7, 0 8, 5 8", "result 8")
            .boxes("Insert new number | Insert new run | Annul source event"),
        CorrectionCase("EmptyNumberIsRefused")
            .events({{7, 1, Stop, NineOClock}})
            .operatorActs({type("090000"), press(Qt::Key_F3), input(NewNumber, "")})
            .gives(false, "7/1/65535/20004/09:00:00", "")
            .boxes("Insert new number")
            .tells("ERROR: \"\" is not valid"),
        CorrectionCase("PcOnlineNeverAsksForTheRun")
            .program(PC)
            .events({{7, 2, Stop, NineOClock}})
            .operatorActs({type("090000"), press(Qt::Key_F3), input(NewNumber, "8"), sure(AnnulSource, true)})
            .gives(false, "7/2/65535/20024/09:00:00 8/1/65535/20044/09:00:00", "1+ 0.Flag")
            .outputs("a 7, 0 8", "1 7, 0 8", "")
            .boxes("Insert new number | Annul source event")),
    caseName);

// With three laps to do, a missing lap on channel 3 is stored as a stop, channel 65535 with flags
// 20044, and its result is printed. Channel 2 stays a lap with flags 20042, and so does channel 3
// once the bib has a stop in that run. Refusing to annul the earlier lap leaves that lap at
// 10:00:00 and drops the typed time.
INSTANTIATE_TEST_SUITE_P(
    MissingEvent, KeypadCorrectionCases,
    ::testing::Values(
        CorrectionCase("TheLastLapOfTheGroupBecomesTheStop")
            .lapsToDo(3)
            .missing({7, 1, 3, 0}, LAP_BIT_FLAG)
            .operatorActs({type("101500"), press(Qt::Key_Return)})
            .gives(true, "7/1/65535/20044/10:15:00", "0+")
            .outputs("0 7", "0 7", "result 7"),
        CorrectionCase("AnEarlierLapStaysALap")
            .lapsToDo(3)
            .missing({7, 1, 2, 0}, LAP_BIT_FLAG)
            .operatorActs({type("101500"), press(Qt::Key_Return)})
            .gives(true, "7/1/2/20042/10:15:00", "0+")
            .outputs("0 7", "0 7", ""),
        CorrectionCase("TheLastLapOfABibThatStoppedStaysALap")
            .lapsToDo(3)
            .events({{7, 1, Stop, NineOClock + 2 * Hour}})
            .missing({7, 1, 3, 0}, LAP_BIT_FLAG)
            .operatorActs({type("101500"), press(Qt::Key_Return)})
            .gives(true, "7/1/65535/20004/11:00:00 7/1/3/20042/10:15:00", "1+")
            .outputs("0 7", "0 7", "result 7"),
        CorrectionCase("RefusedAnnulOfThePreviousStoresNothing")
            .events({{7, 1, 2, NineOClock + Hour}})
            .missing({7, 1, 2, 0}, LAP_BIT_FLAG)
            .askingAnnulPrevious()
            .operatorActs({type("101500"), press(Qt::Key_Return),
                           sure(QStringLiteral("Annul previous LAP  2 (10:00:00.00_00)"), false)})
            .gives(false, "7/1/2/20002/10:00:00", "")
            .boxes("Annul previous LAP  2 (10:00:00.00_00)")),
    caseName);

// --- A write the race file refuses ---

class RefusedWrite : public KeypadCorrectionTest
{
protected:
    // From now on the race file refuses the statement on events.
    static void refuse(const char* statement)
    {
        // RAISE(ABORT) makes each such statement fail from here on. The trigger remains in the
        // file, so events a test needs must be stored before this is called.
        sqlite3(raceFileName(), QStringLiteral("CREATE TRIGGER refused BEFORE %1 ON Events "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                    .arg(QLatin1String(statement)));
    }

    // Nothing is claimed: no change, no record, no line; the operator is
    // told.
    void expectNothingClaimed(const char* rows)
    {
        // The file is read back first, then everything that could report a change. The single
        // message also shows that the operator is told once and not for every step that was given
        // up.
        EXPECT_EQ(storedRows(), rows);
        EXPECT_EQ(changeLogSinceMark(), "");
        expectOutputs({"", "", ""}, "refused");
        EXPECT_EQ(infoMessages.join(QStringLiteral(" | ")).toStdString(), "ERROR: event not stored");
    }
};

TEST_F(RefusedWrite, TheCorrectedTimeIsNotClaimed)
{
    const EventPtr stop = store({7, 1, Stop, NineOClock});
    refuse("UPDATE");
    markChangeLog();
    EXPECT_EQ(correct(stop, {type("103015"), press(Qt::Key_Return)}), boost::optional<bool>(false));
    expectNothingClaimed("7/1/65535/20004/09:00:00");
    // The rows come from the file; this looks at the model's own list, which must not keep the
    // typed 10:30:15 after the write has failed.
    EXPECT_EQ(*model().events().value(0)->Ticks(), NineOClock) << "the listed event is as it was";
}

TEST_F(RefusedWrite, TheMissingEventIsNotClaimed)
{
    refuse("INSERT");
    markChangeLog();
    EXPECT_EQ(correct({}, {type("103015"), press(Qt::Key_Return)}, false, {7, 1, 2, 0}, LAP_BIT_FLAG),
              boost::optional<bool>(false));
    expectNothingClaimed("");
    // The event that could not be stored must not linger in the model's list either.
    EXPECT_TRUE(model().events().isEmpty());
}

TEST_F(RefusedWrite, ANumberChangeIsNotClaimed)
{
    const EventPtr stop = store({7, 1, Stop, NineOClock});
    // Inserting is refused here, not updating, because a number change begins by adding the event
    // for the new bib.
    refuse("INSERT");
    markChangeLog();
    EXPECT_EQ(correct(stop, {type("101500"), press(Qt::Key_F3), input(NewNumber, "8"), input(NewRun, "1"),
                             sure(AnnulSource, true)}),
              boost::optional<bool>(false));
    // Bib 7 keeps flags 20004 although the operator agreed to annul it: with no event for bib 8
    // stored, annulling the source would lose the time altogether. The typed 101500 is not applied
    // either.
    expectNothingClaimed("7/1/65535/20004/09:00:00");
}

// An existing event must have a time stamp: the dialog does not start.
TEST_F(KeypadCorrectionTest, AnEventWithoutTimeIsRefused)
{
    const EventPtr untimed = model().store(boost::none, 7, 1, Stop, 1, boost::none, STOP_BIT_FLAG);
    ASSERT_TRUE(untimed);
    // Called directly instead of through correct(), so that the exception arrives on this thread
    // where EXPECT_THROW can see it. No acts are needed, as no entry opens.
    EXPECT_THROW(model().correctEvent(control, field, untimed, 0, 0, 0, 0, 0, false, false, false),
                 std::exception);
    // The refusal has to come before the field is activated, otherwise the page would be left with
    // an entry that nobody ends.
    EXPECT_FALSE(field->property("isActive").toBool());
}

} // namespace
} // namespace Kx::Qiv3::Test
