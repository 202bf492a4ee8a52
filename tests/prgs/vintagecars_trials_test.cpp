// The vintage cars training's trials list and tube sequences on fixture
// races of three trials (references 10 s, 20 s, 15 s): every trial newest
// first with its passages against the references, the stretches and the
// race's references set and read back (a malformed list changes nothing),
// and the trials' printout on a pool thread.
#include "vintagecarsfixture.h"

#include "testsupport.h"

#include <QSqlDatabase>
#include <QThread>

#include <atomic>
#include <functional>

namespace Kx::Qiv3::Test {
namespace {

using UI::PrgVintageCarsTraining;

// Turns the program's lists and the race's references into short texts, so that a whole state is
// compared in one line and a failure shows it in full.
class VintageTrialsTest : public VintageCourseTest
{
public:
    // Usable once a training is open, through startCourse or openTraining; the cast is not
    // checked.
    PrgVintageCarsTraining& program() { return *qobject_cast<PrgVintageCarsTraining*>(training); }

    // Each trial as "bib/run time|lap data|speeds|avg|sum" followed by its
    // passages as "[lap reference time deviation]".
    std::string trialsText()
    {
        QStringList trials;
        for (const QVariant& item : program().getAllTrialsList()) {
            const QVariantMap trial = item.toMap();
            // The texts are filled in by one arg() call, so a percent sign within a value is not
            // taken for a placeholder. Empty values leave their bars standing, so a car not
            // finished reads "5/1 DNF||||".
            QString text = QStringLiteral("%1/%2 %3|%4|%5|%6|%7")
                               .arg(trial.value(QStringLiteral("BibNumber")).toString(),
                                    trial.value(QStringLiteral("Run")).toString(),
                                    trial.value(QStringLiteral("Time")).toString().trimmed(),
                                    // The lap time's text keeps the width of the rows.
                                    trial.value(QStringLiteral("LapData")).toString().simplified(),
                                    trial.value(QStringLiteral("SpeedData")).toString(),
                                    trial.value(QStringLiteral("AvgDev")).toString(),
                                    trial.value(QStringLiteral("SumDev")).toString());
            for (const QVariant& lap : trial.value(QStringLiteral("Laps")).toList()) {
                const QVariantMap passage = lap.toMap();
                text += QStringLiteral(" [%1 %2 %3 %4]")
                            .arg(passage.value(QStringLiteral("Lap")).toString(),
                                 passage.value(QStringLiteral("ReferenceTime")).toString(),
                                 passage.value(QStringLiteral("Time")).toString(),
                                 passage.value(QStringLiteral("EventPenalty")).toString());
            }
            trials << text;
        }
        return trials.join(QLatin1String(" || ")).toStdString();
    }

    // Each stretch as "from-to:time" in the order of the program's list, the time in ticks: 50000
    // are one second, so the 10 s reference reads 500000.
    std::string sequenceText()
    {
        QStringList entries;
        for (const QVariant& item : program().getListTubesSequence()) {
            const QVariantMap entry = item.toMap();
            entries << QStringLiteral("%1-%2:%3")
                           .arg(entry.value(QStringLiteral("FromTube")).toInt())
                           .arg(entry.value(QStringLiteral("ToTube")).toInt())
                           .arg(entry.value(QStringLiteral("Time")).toLongLong());
        }
        return entries.join(QLatin1Char(' ')).toStdString();
    }

    std::string referencesText()
    {
        QStringList entries;
        // A map is walked in the order of its keys, so the text does not depend on the order in
        // which the references were set.
        const QMap<int, qint64> table = race().referenceTimesTable();
        for (auto entry = table.cbegin(); entry != table.cend(); ++entry)
            entries << QStringLiteral("%1=%2").arg(entry.key()).arg(entry.value());
        return entries.join(QLatin1Char(' ')).toStdString();
    }
};

using T = VintageTrialsTest;

struct TrialsCase
{
    const char* name;
    std::function<void(T&)> steps;
    // Expected output of trialsText(); an empty text means that no trial is listed.
    const char* trials;
};

// Gives googletest the case's name to show instead of the bytes of the struct.
void PrintTo(const TrialsCase& c, std::ostream* os)
{
    *os << c.name;
}

// The steps drive the cars, and the text is what the list must then say. Deviations are in
// hundredths of a second and are summed without their sign: 50, 50 and 25 give 125, on average
// 41.7.
const TrialsCase TrialsCases[] = {
    {"no arrival", [](T& t) {
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         t.pass(5, 1, 1, 10.5, 1);
     },
     ""},
    {"a car not finished",
     [](T& t) {
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         t.pass(5, 1, 1, 10.5, 1);
         // The flagged arrival still makes a trial, but one with DNF for its time and no passages,
         // although lap 1 was driven.
         t.pass(5, 1, Qiv3Enum::QSTOP, 40, boost::none, boost::none, EventFlags::NA_FLAG);
     },
     "5/1 DNF||||"},
    {"the trials from Aux, every passage but the start, the arrival against the last reference",
     [](T& t) { t.driveCourse(); },
     "5/1 45.25|# TR 3 15.25||41.7|125 [1 10.00 10.50 +50] [2 20.00 19.50 -50] [3 15.00 15.25 +25]"},
    {"the arrival's trial after the highest lap",
     [](T& t) {
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         t.pass(5, 1, 1, 10);
         t.pass(5, 1, 2, 30);
         // No passage has a given trial number here: the laps take 1 and 2 from their channels,
         // and the arrival becomes 3.
         t.pass(5, 1, Qiv3Enum::QSTOP, 45);
     },
     "5/1 45.00|# TR 3 15.00||0|0 [1 10.00 10.00 0] [2 20.00 20.00 0] [3 15.00 15.00 0]"},
    {"a car without a lap drives trial 1",
     [](T& t) {
         t.pass(5, 1, Qiv3Enum::QSTART, 0);
         // The number 1 does not choose the reference: an arrival is measured against the last
         // one, 15 s, hence +50 and not +550.
         t.pass(5, 1, Qiv3Enum::QSTOP, 15.5);
     },
     "5/1 15.50|# TR 1 15.50||50|50 [1 15.00 15.50 +50]"},
    {"two trials of one car, the later run first",
     [](T& t) {
         t.driveCourse(1);
         // The start at 100 s shows that a run is timed from its own start: 116 - 100 = 16 s, 100
         // hundredths over the reference.
         t.pass(5, 2, Qiv3Enum::QSTART, 100);
         t.pass(5, 2, Qiv3Enum::QSTOP, 116, 1);
     },
     "5/2 16.00|# TR 1 16.00||100|100 [1 15.00 16.00 +100] || "
     "5/1 45.25|# TR 3 15.25||41.7|125 [1 10.00 10.50 +50] [2 20.00 19.50 -50] [3 15.00 15.25 +25]"},
    {"two cars, the later arrival first; annulled and speed arrivals left out",
     [](T& t) {
         t.pass(6, 1, Qiv3Enum::QSTART, 1);
         t.pass(6, 1, Qiv3Enum::QSTOP, 16, 1);
         // Neither arrival of bib 7 counts, one being annulled and the other a speed passage, so
         // this car must not appear at all.
         t.pass(7, 1, Qiv3Enum::QSTOP, 17, 1, boost::none, EventFlags::ANN_FLAG);
         t.pass(7, 1, Qiv3Enum::QSTOP, 18, 1, boost::none, EventFlags::SPEED_BIT_FLAG);
         t.pass(5, 1, Qiv3Enum::QSTART, 2);
         // Bib 5 starts at 2 s and takes 18 s, 300 over the reference. Arriving after bib 6, it
         // heads the list.
         t.pass(5, 1, Qiv3Enum::QSTOP, 20, 1);
     },
     "5/1 18.00|# TR 1 18.00||300|300 [1 15.00 18.00 +300] || 6/1 15.00|# TR 1 15.00||0|0 [1 15.00 15.00 0]"},
    {"split references time the passages from the start",
     [](T& t) {
         t.race().setReferenceTimeType(Qiv3Enum::TEMPO_DI_RIFERIMENTO_SPLIT);
         // The references become the running sums 10, 30 and 45 s. The passages then show times
         // from the start, while the lap data keeps the trial's own 15.25.
         t.race().setReferenceTimes(2, 30 * TicksPerSecond);
         t.race().setReferenceTimes(3, 45 * TicksPerSecond);
         t.driveCourse();
     },
     "5/1 45.25|# TR 3 15.25||25|75 [1 10.00 10.50 +50] [2 30.00 30.00 0] [3 45.00 45.25 +25]"},
};

class VintageTrialsTableTest : public VintageTrialsTest, public ::testing::WithParamInterface<TrialsCase>
{
};

// The course has to be started before the steps: without its worker the list stays empty whatever
// is driven.
TEST_P(VintageTrialsTableTest, TheTrialsAreListedNewestFirst)
{
    const TrialsCase& c = GetParam();
    startCourse();
    c.steps(*this);
    EXPECT_EQ(trialsText(), c.trials);
}

INSTANTIATE_TEST_SUITE_P(Vintage, VintageTrialsTableTest, ::testing::ValuesIn(TrialsCases));

TEST_F(VintageTrialsTest, WithoutAWorkerNoTrialIsListed)
{
    // Opens the training without starting a course, so the arrival below is recorded but no trial
    // comes of it.
    training = &openTraining(QStringLiteral("VT_TR"));
    pass(5, 1, Qiv3Enum::QSTOP, 15.5);
    EXPECT_TRUE(program().getAllTrialsList().isEmpty());
}

// --- The tube sequences ---

TEST_F(VintageTrialsTest, TheStretchesAndTheirReferencesComeBackAsSet)
{
    startCourse();
    // Each entry is from tube, to tube and reference in ticks, here 5 s and 10 s. Setting the list
    // also rewrites the race's references, numbered from 1 in the order of the entries.
    const QVariantList list{QVariantList{1, 3, qlonglong(250000)}, QVariantList{3, 5, qlonglong(500000)}};
    EXPECT_TRUE(program().setListTubesSequence(list));
    EXPECT_EQ(sequenceText(), "1-3:250000 3-5:500000");
    // The course's third reference went with its stretch.
    EXPECT_EQ(referencesText(), "1=250000 2=500000");
    ASSERT_EQ(program().tubesSequence().size(), 2);
    EXPECT_EQ(program().tubesSequence().at(1).toTube, 5);

    // A reference the race lost reads 0 and stays lost.
    race().setListReferenceTimes({qlonglong(250000)});
    // The stretch itself stays in the list. Its time is read from the race's reference of the same
    // position, and position 2 no longer has one.
    EXPECT_EQ(sequenceText(), "1-3:250000 3-5:0");
    EXPECT_EQ(referencesText(), "1=250000");

    // Numbers as texts, as a screen's fields give them.
    const QVariantList typed{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("125000")};
    // The explicit QVariant keeps the three texts together as one entry; as a plain list they
    // could be taken for three entries.
    EXPECT_TRUE(program().setListTubesSequence(QVariantList{QVariant(typed)}));
    EXPECT_EQ(sequenceText(), "2-4:125000");

    // An empty list is valid and clears the stretches and the references, unlike an empty entry
    // within a list, which is refused.
    EXPECT_TRUE(program().setListTubesSequence({}));
    EXPECT_EQ(sequenceText(), "");
    EXPECT_EQ(referencesText(), "");
}

TEST_F(VintageTrialsTest, AMalformedTubeSequenceChangesNothing)
{
    startCourse();
    // Leads every malformed list, so a setter that stored entries while still checking the later
    // ones would be caught by the comparisons below.
    const QVariantList good{1, 3, qlonglong(250000)};
    const struct
    {
        const char* name;
        QVariantList list;
    } cases[] = {
        {"two items", {good, QVariantList{3, 5}}},
        {"four items", {good, QVariantList{3, 5, 7, 9}}},
        {"no list", {good, QStringLiteral("3,5,500000")}},
        {"a tube no number", {good, QVariantList{3, QStringLiteral("five"), qlonglong(500000)}}},
        {"a time no number", {good, QVariantList{3, 5, QStringLiteral("later")}}},
        {"a negative time", {good, QVariantList{3, 5, qlonglong(-1)}}},
        {"a negative tube", {good, QVariantList{-1, 5, qlonglong(1)}}},
        {"an empty element", {good, QVariantList{}}},
    };
    const std::string sequence = sequenceText();
    const std::string references = referencesText();
    // Makes sure that there is something to lose: the course's three stretches with 10, 20 and 15
    // s in ticks.
    ASSERT_EQ(sequence, "0-1:500000 1-2:1000000 2-3:750000");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the count below is of this refusal alone.
        LogCapture log;
        EXPECT_FALSE(program().setListTubesSequence(c.list));
        EXPECT_EQ(sequenceText(), sequence);
        EXPECT_EQ(referencesText(), references);
        // One message for the whole list, whichever of its values is wrong.
        EXPECT_EQ(log.messages().filter(QStringLiteral("Tube sequence refused")).size(), 1)
            << log.messages().join(QLatin1Char('\n')).toStdString();
    }
}

// --- The trials' printout ---

// The printer, noting the thread of each piece it is asked to print.
class ThreadNotingPrinter : public UI::Printer
{
public:
    void printText(uint mode, uint attribute, const QString& text, bool isUseUtf8 = false) override
    {
        // Noted before the text is passed on, so the thread is known by the time the piece is on
        // the paper.
        printing = reinterpret_cast<quintptr>(QThread::currentThreadId());
        UI::Printer::printText(mode, attribute, text, isUseUtf8);
    }

    // Atomic because the pool thread writes it while the test's thread reads it. 0 stands for
    // nothing printed since the last reset.
    std::atomic<quintptr> printing{0};
};

TEST_F(VintageTrialsTest, ThePrintoutOfTrialsRunsOnAPoolThreadLastFirstAndDropsItsConnection)
{
    ThreadNotingPrinter noting;
    // Declared after the printer it records, and so destroyed before it.
    UI::TestPaper::PaperRecorder notedPaper{noting};
    DrivenVintage& vintage = startCourse();
    // Done once the course is started, so that from here the race prints on the noting printer
    // instead of the fixture's own.
    race().setOutputs(&noting, &serial);
    driveCourse();
    pass(6, 1, Qiv3Enum::QSTART, 1);
    pass(6, 1, Qiv3Enum::QSTOP, 16, 1);
    // Prints directly on this thread. The lines serve as the pattern for the printout from the
    // pool.
    const auto blockOf = [&](uint bib) {
        notedPaper.clear();
        vintage.printAllData(bib, 1, Qiv3Enum::QSTOP, EventPtr(), boost::none);
        return notedPaper.lines();
    };
    const QStringList five = blockOf(5);
    const QStringList six = blockOf(6);
    ASSERT_FALSE(five.isEmpty());
    notedPaper.clear();
    // The blocks above were printed by this thread, whose id would otherwise still be noted.
    noting.printing = 0;

    const QVariantList trials = program().getAllTrialsList();
    ASSERT_EQ(trials.size(), 2);
    // The list's newest trial (bib 6) first: the printout ends with it.
    QVariantList request{trials.at(1), trials.at(0)};
    program().printAllData(request);
    // The pool's thread prints (waiting for a printout not begun yet would
    // print it here).
    EXPECT_TRUE(waitFor([&] { return notedPaper.lines().size() == six.size() + five.size(); }));
    // The last line on the paper does not mean that the task has ended, and the check of the
    // connections below needs it finished.
    program().waitForPrintouts();
    EXPECT_EQ(notedPaper.lines().join(QLatin1Char('|')).toStdString(),
              (six + five).join(QLatin1Char('|')).toStdString());
    const quintptr printing = noting.printing.load();
    // With 0 the next check would pass although no thread had been noted.
    ASSERT_NE(printing, 0U);
    EXPECT_NE(printing, reinterpret_cast<quintptr>(QThread::currentThreadId()));
    // The printing thread has no connection to the race file left.
    const QString own = QStringLiteral(" thread %1").arg(printing, 0, 16);
    // The thread's number is searched for in hexadecimal, in the form it has within a connection's
    // name.
    EXPECT_TRUE(QSqlDatabase::connectionNames().filter(own).isEmpty())
        << QSqlDatabase::connectionNames().join(QLatin1Char(' ')).toStdString();

    // Nothing is printed for an empty list; the race closes after a
    // printout still under way.
    notedPaper.clear();
    program().printAllData({});
    program().printAllData(request);
    // Called without waiting for the printout: closing the race has to let it finish, or lines
    // would be missing below.
    closeRace();
    // Both blocks whole, the last trial first (the times are written as
    // the closing race no longer sets their precision).
    const QStringList closing = notedPaper.lines();
    // The number of lines shows that both blocks are complete; their texts may differ from the
    // patterns in the form of the times.
    EXPECT_EQ(closing.size(), six.size() + five.size());
    EXPECT_LT(closing.indexOf(QStringLiteral("N.6 ")), closing.indexOf(QStringLiteral("N.5 ")));
    // indexOf gives -1 for a missing line, which would also pass as standing before bib 5, so the
    // heading of bib 6 is checked to be there.
    EXPECT_GE(closing.indexOf(QStringLiteral("N.6 ")), 0);
}

} // namespace
} // namespace Kx::Qiv3::Test
