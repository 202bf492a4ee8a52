// The vintage cars deviation printout on the real printer: the block of a
// car's run read back from the paper, line by line, over fixture races;
// its padding; two printouts at once; a failure in the middle of a block.
#include "vintagecarsfixture.h"

#include "events/eventtimesrules.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QTranslator>
#include <QtConcurrent>

#include <functional>
#include <stdexcept>
#include <thread>

namespace Kx::Qiv3::Test {
namespace {

using UI::VintageCarsTrainingThread;

// A translation whose "Difference" does not fit the label field.
class LongLabels : public QTranslator
{
public:
    // The base class has no file loaded and would report itself empty, so the override says that
    // there are texts to look up.
    bool isEmpty() const override { return false; }
    // A null string tells Qt that this translator has no text, and the source text is used. So
    // "Difference" alone changes, and the other labels of the block stay as they are.
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(context) Q_UNUSED(disambiguation) Q_UNUSED(n)
        return qstrcmp(sourceText, "Difference") == 0 ? QStringLiteral("Differenza di tempo") : QString();
    }
};

// Adds the long-label translator to the vintage course fixture. The table cases receive this
// fixture by reference and drive the cars through it.
class VintagePrintoutTest : public VintageCourseTest
{
protected:
    // Runs after every case, though just one installs the translator; removing one that is not
    // installed merely returns false. Without this the long label could reach what still runs in
    // the teardown.
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&longLabels);
        VintageCourseTest::TearDown();
    }

public:
    // Public because the steps of the table are plain lambdas, not members, and one of them
    // installs it.
    LongLabels longLabels;
};

// --- padLeft and padRight ---

struct PadCase
{
    const char* text;
    // The trailing blanks wanted after the text, used by padLeft alone. They make up for decimals
    // a value does not have, so that the decimal points of a block stand in one column.
    int n;
    int width;
    const char* left;
    const char* right;
};

// Checks that both pads return exactly the width, by filling or by cutting on the right. "1.25"
// with 2 trailing blanks in 14 columns gets 14 - 4 - 2 = 8 leading ones. With 13 characters a
// single trailing blank is left of the two, and a 15th character is dropped.
TEST(VintagePadTest, ValuesAndLabelsFillTheirFieldsExactly)
{
    const PadCase cases[] = {
        {"1.25", 2, 14, "        1.25  ", "1.25          "},
        {"", 0, 14, "              ", "              "},
        {"12345678901234", 2, 14, "12345678901234", "12345678901234"},
        {"123456789012345", 2, 14, "12345678901234", "12345678901234"},
        // No room for every trailing blank: no leading blank, the blanks
        // all the same.
        {"1234567890123", 2, 14, "1234567890123 ", "1234567890123 "},
        {"abc", 0, 3, "abc", "abc"},
        {"abcd", 0, 3, "abc", "abc"},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VintageCarsTrainingThread::padLeft(QLatin1String(c.text), c.n, c.width).toStdString(), c.left);
        EXPECT_EQ(VintageCarsTrainingThread::padRight(QLatin1String(c.text), c.width).toStdString(), c.right);
    }
}

// --- The block, line by line ---

struct PrintoutCase
{
    const char* name;
    // Run by the test body after the course has started, so a step may already use the race and
    // its passages.
    std::function<void(VintagePrintoutTest&)> steps;
    // The run asked of the printout. It has to match the run the steps drive, 2 in the case that
    // names its run.
    uint run;
    // The whole paper, blanks included. The closing ruler brings an empty line with it, so a
    // printed block ends with an empty string; an empty vector means that nothing at all was
    // printed.
    std::vector<std::string> lines;
    // The channel of the passage printed.
    uint channel = Qiv3Enum::QSTOP;
};

// Found by googletest through the namespace of PrintoutCase, so it has to stay beside the type.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const PrintoutCase& c, std::ostream* os)
{
    *os << c.name;
}

using T = VintagePrintoutTest;

// A car that only drives to the finish, in 12.3456 s (trial 1 against the
// last reference, 15 s), at the race's precision.
std::function<void(T&)> finishAtPrecision(Qiv3Enum::TimePrecision precision)
{
    // The precision is captured by value because the returned function outlives this call.
    return [precision](T& t) {
        // The time is cut to the precision before the deviation is taken, which is then rounded to
        // hundredths. At thousandths 15 - 12.345 = 2.655 s gives 266; at ten-thousandths 2.6544 s
        // gives 265; at tenths 2.7 s gives 270; at whole seconds 3 s gives 300.
        t.race().setTimePrecision(precision);
        t.pass(5, 1, Qiv3Enum::QSTART, 0);
        // No trial number is given and no lap was driven, so the finish counts as trial 1, yet it
        // is measured against the last reference.
        t.pass(5, 1, Qiv3Enum::QSTOP, 12.3456);
    };
}

// Each block has a summary, then one section per trial. A value line is a label of 10 columns and
// a value of 14. Deviations are in hundredths of a second, and the sum takes them without their
// sign: +50, -50 and +25 give 125, and 125 / 3 gives the average 41.7. The trailing blanks follow
// the precision: none at ten-thousandths, 1 at thousandths, 2 at hundredths, 3 at tenths and 5 at
// whole seconds, where the decimal point is missing too.
const PrintoutCase PrintoutCases[] = {
    {"run 1 in hundredths", [](T& t) { t.driveCourse(); }, 1,
     {"============", "N.5 ", "Avg dev.          41.7  ", "Sum dev.           125  ", "Time             45.25  ", "============", "# TR 1", "Ref. Time        10.00  ", "Time             10.50  ", "Difference         +50  ", "============", "# TR 2", "Ref. Time        20.00  ", "Time             19.50  ", "Difference         -50  ", "============", "# TR 3", "Ref. Time        15.00  ", "Time             15.25  ", "Difference         +25  ", "============", ""}},
    {"run 2 names its run",
     [](T& t) {
         // Both runs are driven with the same times, so the run in the heading is the one
         // difference from the first case.
         t.driveCourse(1);
         t.driveCourse(2);
     },
     2,
     {"============", "N.5 Run 2", "Avg dev.          41.7  ", "Sum dev.           125  ", "Time             45.25  ", "============", "# TR 1", "Ref. Time        10.00  ", "Time             10.50  ", "Difference         +50  ", "============", "# TR 2", "Ref. Time        20.00  ", "Time             19.50  ", "Difference         -50  ", "============", "# TR 3", "Ref. Time        15.00  ", "Time             15.25  ", "Difference         +25  ", "============", ""}},
    {"ten-thousandths", finishAtPrecision(Qiv3Enum::TIME_PRECISION_DMIL), 1,
     {"============", "N.5 ", "Avg dev.             265", "Sum dev.             265", "Time             12.3456", "============", "# TR 1", "Ref. Time        15.0000", "Time             12.3456", "Difference          -265", "============", ""}},
    {"thousandths", finishAtPrecision(Qiv3Enum::TIME_PRECISION_MIL), 1,
     {"============", "N.5 ", "Avg dev.            266 ", "Sum dev.            266 ", "Time             12.345 ", "============", "# TR 1", "Ref. Time        15.000 ", "Time             12.345 ", "Difference         -266 ", "============", ""}},
    {"tenths", finishAtPrecision(Qiv3Enum::TIME_PRECISION_DEC), 1,
     {"============", "N.5 ", "Avg dev.          270   ", "Sum dev.          270   ", "Time             12.3   ", "============", "# TR 1", "Ref. Time        15.0   ", "Time             12.3   ", "Difference       -270   ", "============", ""}},
    {"whole seconds", finishAtPrecision(Qiv3Enum::TIME_PRECISION_SEC), 1,
     {"============", "N.5 ", "Avg dev.        300     ", "Sum dev.        300     ", "Time             12     ", "============", "# TR 1", "Ref. Time        15     ", "Time             12     ", "Difference     -300     ", "============", ""}},
    {"a car not finished",
     [](T& t) {
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         t.pass(5, 1, 1, 10.5, 1);
         // The arrival carries the flag of a car not finished: DNF takes the place of the three
         // summary lines, and the arrival gets no section. The trial driven before it is still
         // printed, and two rulers follow each other at the end.
         t.pass(5, 1, Qiv3Enum::QSTOP, 40, boost::none, boost::none, EventFlags::NA_FLAG);
     },
     1, {"============", "N.5 ", "DNF", "============", "# TR 1", "Ref. Time        10.00  ", "Time             10.50  ", "Difference         +50  ", "============", "============", ""}},
    {"a car without start has no deviation",
     [](T& t) {
         // Without a start there is no time to show. The summary values stay blank, while each
         // trial shows its whole reference as a negative difference, 10 s as -1000 and 15 s as
         // -1500.
         t.pass(5, 1, 1, 10.5, 1);
         t.pass(5, 1, Qiv3Enum::QSTOP, 40, 2);
     },
     1, {"============", "N.5 ", "Avg dev.                ", "Sum dev.                ", "Time                    ", "============", "# TR 1", "Ref. Time        10.00  ", "Time                    ", "Difference       -1000  ", "============", "# TR 2", "Ref. Time        15.00  ", "Time                    ", "Difference       -1500  ", "============", ""}},
    {"a trial with its own penalty, one without",
     [](T& t) {
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         // The penalty of -3 goes into the difference with its sign, 50 - 3 = 47, and is printed
         // without it. The sum takes the corrected value: 47 + 450 = 497, on average 248.5.
         t.pass(5, 1, 1, 10.5, 1, -3.0);
         t.pass(5, 1, Qiv3Enum::QSTOP, 30, 2);
     },
     1, {"============", "N.5 ", "Avg dev.         248.5  ", "Sum dev.           497  ", "Time             30.00  ", "============", "# TR 1", "Ref. Time        10.00  ", "Time             10.50  ", "Difference         +47  ", "Penalties            3  ", "============", "# TR 2", "Ref. Time        15.00  ", "Time             19.50  ", "Difference        +450  ", "============", ""}},
    {"a length on the trial's channel, with its speeds",
     [](T& t) {
         // The length is in centimetres and belongs to channel 1: 15000 is printed as 150m, and
         // 150 m in 10 s are 15 m/s, or 54.0 km/h. Trial 2 has no length and therefore no speed
         // lines.
         t.race().setAverageSpeedLength(1, 15000);
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         t.pass(5, 1, 1, 10, 1);
         t.pass(5, 1, Qiv3Enum::QSTOP, 30, 2);
     },
     1, {"============", "N.5 ", "Avg dev.           250  ", "Sum dev.           500  ", "Time             30.00  ", "============", "# TR 1 150m", "Ref. Time        10.00  ", "Time             10.00  ", "Difference           0  ", "TR Speed         54.0kmh", "Avg Speed        54.0kmh", "============", "# TR 2", "Ref. Time        15.00  ", "Time             20.00  ", "Difference        +500  ", "============", ""}},
    {"the trial from Aux, from the channel and after the highest lap",
     [](T& t) {
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         // The given number 4 changes the heading only: the passage on channel 1 is still measured
         // against the first reference, 10 s.
         t.pass(5, 1, 1, 10, 4);
         t.pass(5, 1, 2, 30);
         // With neither a given number nor a lap channel, the finish is numbered one after lap 2.
         t.pass(5, 1, Qiv3Enum::QSTOP, 45);
     },
     1, {"============", "N.5 ", "Avg dev.             0  ", "Sum dev.             0  ", "Time             45.00  ", "============", "# TR 4", "Ref. Time        10.00  ", "Time             10.00  ", "Difference           0  ", "============", "# TR 2", "Ref. Time        20.00  ", "Time             20.00  ", "Difference           0  ", "============", "# TR 3", "Ref. Time        15.00  ", "Time             15.00  ", "Difference           0  ", "============", ""}},
    {"split references time the trials from the start",
     [](T& t) {
         t.race().setReferenceTimeType(Qiv3Enum::TEMPO_DI_RIFERIMENTO_SPLIT);
         // Split references count from the start, so they are the running sums of 10, 20 and 15 s.
         // The second passage at 30 s then deviates by 0, where its own 19.50 s would give -50.
         t.race().setReferenceTimes(2, 30 * TicksPerSecond);
         t.race().setReferenceTimes(3, 45 * TicksPerSecond);
         t.driveCourse();
     },
     1, {"============", "N.5 ", "Avg dev.            25  ", "Sum dev.            75  ", "Time             45.25  ", "============", "# TR 1", "Ref. Time        10.00  ", "Time             10.50  ", "Difference         +50  ", "============", "# TR 2", "Ref. Time        30.00  ", "Time             30.00  ", "Difference           0  ", "============", "# TR 3", "Ref. Time        45.00  ", "Time             45.25  ", "Difference         +25  ", "============", ""}},
    {"a value longer than its field is cut",
     [](T& t) {
         // 1000 km in 0.1 ms.
         t.race().setTimePrecision(Qiv3Enum::TIME_PRECISION_DMIL);
         // 1000 km in 0.0001 s are 36000000000.0 km/h. With its unit that text has 16 characters,
         // and the field of 14 keeps it up to the k.
         t.race().setAverageSpeedLength(1, 100000000);
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         // The block is asked for channel 1, as this car has no finish. The deviation of -9.9999 s
         // is rounded to -1000.
         t.pass(5, 1, 1, 0.0001, 1);
     },
     1, {"============", "N.5 ", "Avg dev.            1000", "Sum dev.            1000", "Time              0.0001",
      "Avg Speed 36000000000.0k", "============", "# TR 1 1000000m", "Ref. Time        10.0000",
      "Time              0.0001", "Difference         -1000", "TR Speed  36000000000.0k",
      "Avg Speed 36000000000.0k", "============", ""},
     1},
    {"a translated label longer than its field is cut",
     [](T& t) {
         // The label is cut to its 10 columns, "Differenza", so the value keeps its place in the
         // line.
         QCoreApplication::installTranslator(&t.longLabels);
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         t.pass(5, 1, Qiv3Enum::QSTOP, 15.5, 1);
     },
     1,
     {"============", "N.5 ", "Avg dev.            50  ", "Sum dev.            50  ", "Time             15.50  ",
      "============", "# TR 1", "Ref. Time        15.00  ", "Time             15.50  ", "Differenza         +50  ",
      "============", ""}},
    {"no passage prints nothing", [](T& t) { t.pass(5, 1, Qiv3Enum::QSTART, 0); }, 1, {}},
};

class PrintoutTableTest : public VintagePrintoutTest, public ::testing::WithParamInterface<PrintoutCase>
{
};

TEST_P(PrintoutTableTest, TheBlockIsPrintedLineByLine)
{
    const PrintoutCase& c = GetParam();
    DrivenVintage& vintage = startCourse();
    c.steps(*this);
    // Drops whatever the start of the course and the steps may have put on the paper, so that the
    // comparison covers the block alone.
    paper.clear();

    // With no event and no result handed over, the printout has to find the passage from bib, run
    // and channel and compute its times itself.
    vintage.printAllData(5, c.run, c.channel, EventPtr(), boost::none);

    EXPECT_EQ(paperLines(), c.lines);
    for (const auto& piece : paper.pieces()) {
        // A piece without a line end of its own has to fill the 24 columns of the paper exactly,
        // 10 for the label and 14 for the value.
        if (!piece.text.endsWith(QLatin1String("\r\n"))) {
            EXPECT_EQ(piece.text.size(), 24) << piece.text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vintage, PrintoutTableTest, ::testing::ValuesIn(PrintoutCases));

// A result is taken only for its own passage; another is computed again.
TEST_F(VintagePrintoutTest, AGivenResultCountsOnlyForItsPassage)
{
    DrivenVintage& vintage = startCourse();
    pass(5, 1, Qiv3Enum::QSTART, 0);
    const EventPtr stop = pass(5, 1, Qiv3Enum::QSTOP, 15.5, 3);
    // Bib, run and channel match the passage. The net time of 1 s and the penalty of 7 differ from
    // what was driven, so the paper shows which of the two was taken.
    UI::Result given;
    given.bibNumber = 5;
    given.run = 1;
    given.logicalChannel = Qiv3Enum::QSTOP;
    given.penalty = 7.0;
    given.netTime = TicksPerSecond;
    // Picks the average, the sum and the time, the three lines after the ruler and the heading.
    const auto summary = [this] {
        const std::vector<std::string> lines = paperLines();
        return std::vector<std::string>(lines.begin() + 2, lines.begin() + 5);
    };

    paper.clear();
    vintage.printAllData(5, 1, Qiv3Enum::QSTOP, stop, given);
    // Its time; the deviations are the run's own whatever a result says.
    EXPECT_EQ(summary(),
              (std::vector<std::string>{"Avg dev.            50  ", "Sum dev.            50  ", "Time              1.00  "}));

    // One differing field is enough: the result is now of run 2 while run 1 is printed, so the
    // time goes back to the driven 15.50.
    given.run = 2;
    paper.clear();
    vintage.printAllData(5, 1, Qiv3Enum::QSTOP, stop, given);
    EXPECT_EQ(summary(),
              (std::vector<std::string>{"Avg dev.            50  ", "Sum dev.            50  ", "Time             15.50  "}));
}

// A caller's result of run 2 with the earlier run added up: the paper
// still has the run's own deviations, as the screen.
TEST_F(VintagePrintoutTest, AResultWithTheEarlierRunsPrintsTheRunsOwnDeviations)
{
    DrivenVintage& vintage = startCourse();
    // Both runs count for the total, so the result computed below includes the deviations of run
    // 1.
    race().setRunsForTotal(1, true);
    race().setRunsForTotal(2, true);
    driveCourse(1);
    // Run 2 takes 10.25, 19.75 and 15.00 s, deviations of +25, -25 and 0. Its own sum is 50 and
    // its average 16.7.
    pass(5, 2, Qiv3Enum::QSTART, 100);
    pass(5, 2, 1, 110.25, 1);
    pass(5, 2, 2, 130, 2);
    const EventPtr stop = pass(5, 2, Qiv3Enum::QSTOP, 145, 3);
    UI::Result withEarlierRuns;
    race().eventsModel()->calcTimes(QVariant(), 0, 0, 0, stop, UI::TimeRules::WithEarlierRunsMode, &withEarlierRuns);
    // 125 of run 1 and 50 of run 2. If the result did not hold both, the loop below could not tell
    // the total from the run's own sum.
    ASSERT_EQ(withEarlierRuns.penalty.value_or(0), 175.0);

    // The same four lines are expected with the result handed over and with none, when the
    // printout computes its own.
    for (const boost::optional<UI::Result>& given : {boost::optional<UI::Result>(withEarlierRuns),
                                                     boost::optional<UI::Result>()}) {
        paper.clear();
        vintage.printAllData(5, 2, Qiv3Enum::QSTOP, stop, given);
        const std::vector<std::string> lines = paperLines();
        ASSERT_GE(lines.size(), 5U);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 5),
                  (std::vector<std::string>{"N.5 Run 2", "Avg dev.          16.7  ", "Sum dev.            50  ",
                                            "Time             45.00  "}))
            << (given ? "given" : "computed");
    }
}

// The worker's display and the program's print task print at once: every
// block comes out whole, as printed alone.
TEST_F(VintagePrintoutTest, TwoPrintoutsAtOnceKeepTheirBlocksWhole)
{
    DrivenVintage& vintage = startCourse();
    driveCourse();
    // Bib 6 drives two trials against the three of bib 5, so the two blocks differ in length as
    // well as in their numbers.
    pass(6, 1, Qiv3Enum::QSTART, 1);
    pass(6, 1, 1, 12, 1);
    pass(6, 1, Qiv3Enum::QSTOP, 40, 2);
    // Prints one block with nobody else printing and returns its raw text, line ends included, as
    // the pattern for the comparison below.
    const auto blockOf = [&](uint bib) {
        paper.clear();
        vintage.printAllData(bib, 1, Qiv3Enum::QSTOP, EventPtr(), boost::none);
        QString text;
        for (const auto& piece : paper.pieces())
            text += piece.text;
        return text;
    };
    const QString alone5 = blockOf(5);
    const QString alone6 = blockOf(6);
    ASSERT_FALSE(alone5.isEmpty());
    ASSERT_FALSE(alone6.isEmpty());
    // The block of bib 6 is still on the paper and would be counted as one too many.
    paper.clear();

    constexpr int Rounds = 20;
    // The thread is created but does not run until start() is called. The lambda needs no capture
    // for Rounds, a compile-time constant.
    std::unique_ptr<QThread> display(QThread::create([&vintage] {
        for (int i = 0; i < Rounds; ++i)
            vintage.printAllData(5, 1, Qiv3Enum::QSTOP, EventPtr(), boost::none);
    }));
    display->start();
    QFuture<void> task = QtConcurrent::run([&vintage] {
        for (int i = 0; i < Rounds; ++i)
            vintage.printAllData(6, 1, Qiv3Enum::QSTOP, EventPtr(), boost::none);
    });
    // Both printouts have to be over before the pieces are read, and before the objects their
    // lambdas refer to go out of scope.
    task.waitForFinished();
    ASSERT_TRUE(display->wait(60000));

    // The last piece of a block has an empty line after its ruler, which tells it from the rulers
    // between the sections.
    const QString closing = QStringLiteral("============\r\n\r\n");
    int fives = 0;
    int sixes = 0;
    QString block;
    // Gathers pieces up to each closing ruler. One piece from the other printout in between makes
    // the text differ from both patterns and is reported with the block.
    for (const auto& piece : paper.pieces()) {
        block += piece.text;
        if (piece.text != closing)
            continue;
        if (block == alone5)
            ++fives;
        else if (block == alone6)
            ++sixes;
        else
            ADD_FAILURE() << "a block mixed with another: " << block.toStdString();
        block.clear();
    }
    // Text left over here would be a block that never reached its closing ruler.
    EXPECT_TRUE(block.isEmpty());
    EXPECT_EQ(fives, Rounds);
    EXPECT_EQ(sixes, Rounds);
}

// A failure in the middle of a block ends the block there and leaves the
// printer to the others.
TEST_F(VintagePrintoutTest, AFailureInTheMiddleOfABlockFreesThePrinter)
{
    DrivenVintage& vintage = startCourse();
    driveCourse();
    paper.clear();
    // The direct connection runs the lambda inside the emitting call, so the exception is raised
    // in the middle of the printout itself.
    const QMetaObject::Connection failing = QObject::connect(
        &printer, &UI::Printer::newText, &printer,
        [](const QString& text, bool) {
            if (text.startsWith(QLatin1String("# TR 2")))
                throw std::runtime_error("paper jam");
        },
        Qt::DirectConnection);

    // The call has to return normally: an exception leaving it would end the test here.
    vintage.printAllData(5, 1, Qiv3Enum::QSTOP, EventPtr(), boost::none);
    QObject::disconnect(failing);

    const std::vector<std::string> lines = paperLines();
    ASSERT_FALSE(lines.empty());
    // The heading is on the paper and its reference time is not, so nothing was printed after the
    // failure, neither the rest of trial 2 nor trial 3.
    EXPECT_EQ(lines.back(), "# TR 2");
    // Asked from another thread: the printer's mutex is recursive. A plain
    // thread, so that the hand-over of the answer is one the thread checker
    // sees.
    bool isFree = false;
    std::thread asking([this, &isFree] {
        isFree = printer.mutex().try_lock();
        // Only a lock that was obtained may be given back; unlocking a mutex this thread does not
        // hold is undefined.
        if (isFree)
            printer.mutex().unlock();
    });
    // The answer may be read only after the join, which also ends the use of the captured local.
    asking.join();
    EXPECT_TRUE(isFree);
}

} // namespace
} // namespace Kx::Qiv3::Test
