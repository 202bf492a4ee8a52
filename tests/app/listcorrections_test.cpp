// The corrections made in a row of the events list as an operator runs
// them: the questions go through the hooks the application installs to its
// message and input boxes, and are answered in the main window's real box
// documents. What is checked is what the race file and its change log got,
// the boxes asked and what the information bar told.
#include "boxanswers.h"

#include "prgs/simplestopwatch/prgsimplestopwatch.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

using namespace BoxAnswers;
using namespace EventFlags;
using EventPtr = Entities::EntityPtr<Entities::Event>;

class ListCorrectionTest : public RaceWithBoxesTest
{
protected:
    // The row the list shows the event on.
    int rowOf(const EventPtr& event)
    {
        const QVector<EventPtr> rows = model().events();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row)->RowIndex() == event->RowIndex())
                return row;
        }
        ADD_FAILURE() << "the event is not listed";
        return -1;
    }

    // What came of a correction: its result, the race file's rows, the
    // changes logged, the boxes asked and what the operator was told.
    void expectOutcome(const boost::optional<bool>& result, bool expected, const char* rows, const char* logged,
                       const char* boxes, const char* told)
    {
        EXPECT_EQ(result, boost::optional<bool>(expected));
        EXPECT_EQ(storedRows(), rows);
        EXPECT_EQ(changeLogSinceMark(), logged);
        EXPECT_EQ(asked.join(QStringLiteral(" | ")).toStdString(), boxes);
        EXPECT_EQ(infoMessages.join(QStringLiteral(" | ")).toStdString(), told);
    }
};

template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// --- The bib onto a place another live event holds ---

struct BibCase
{
    const char* name;
    qint64 correctedFlags; // the corrected event's own marks besides its kind
    std::vector<Act> acts;
    bool result;
    const char* rows;
    const char* logged;
    const char* boxes;
    const char* offered;
};

void PrintTo(const BibCase& c, std::ostream* out)
{
    *out << c.name;
}

class ListCorrectionBib : public ListCorrectionTest, public ::testing::WithParamInterface<BibCase>
{
};

// Bib 7 stopped at nine, bib 8 five minutes later; bib 8's stop is given
// the number 7.
TEST_P(ListCorrectionBib, OntoAPlaceAnotherEventHolds)
{
    const BibCase& c = GetParam();
    store({7, 1, Stop, NineOClock});
    const EventPtr corrected = store({8, 1, Stop, NineOClock + 5 * Minute}, c.correctedFlags);
    markChangeLog();
    const int row = rowOf(corrected);

    const boost::optional<bool> result =
        runWhileActing([&] { return model().changeBibNumberFromListView(row, QStringLiteral("7")); }, c.acts);

    expectOutcome(result, c.result, c.rows, c.logged, c.boxes, "");
    EXPECT_EQ(offered.join(QStringLiteral(" | ")).toStdString(), c.offered);
}

const QString SevenExists = QStringLiteral("7 exists!");
const QString AnnulPreviousStop = QStringLiteral("Annul previous STOP (09:00:00.00_00)");

INSTANTIATE_TEST_SUITE_P(ListView, ListCorrectionBib,
                         ::testing::Values(
                             // A live event: annul the other one, or exchange the numbers.
                             BibCase{"AnnulTheOther",
                                     0,
                                     {question(SevenExists, Qt::Key_F3)},
                                     true,
                                     "7/1/65535/20024/09:00:00 7/1/65535/20004/09:05:00",
                                     "0.Flag 1.BibNumber",
                                     "7 exists!",
                                     ",,Annul Event,8<>7,Quit"},
                             BibCase{"ExchangeTheNumbers",
                                     0,
                                     {question(SevenExists, Qt::Key_F4)},
                                     true,
                                     "8/1/65535/20004/09:00:00 7/1/65535/20004/09:05:00",
                                     "0.Flag 0.BibNumber 1.Flag 1.BibNumber 0.Flag 0.BibNumber "
                                     "1.Flag 1.BibNumber",
                                     "7 exists!",
                                     ",,Annul Event,8<>7,Quit"},
                             BibCase{"Quit",
                                     0,
                                     {question(SevenExists, Qt::Key_F5)},
                                     false,
                                     "7/1/65535/20004/09:00:00 8/1/65535/20004/09:05:00",
                                     "",
                                     "7 exists!",
                                     ",,Annul Event,8<>7,Quit"},
                             // An annulled event comes back with the number once the other is
                             // annulled.
                             BibCase{"AnnulledEventAnnulsTheOther",
                                     ANN_FLAG,
                                     {sure(AnnulPreviousStop, true)},
                                     true,
                                     "7/1/65535/20024/09:00:00 7/1/65535/20004/09:05:00",
                                     "0.Flag 1.Flag 1.BibNumber",
                                     "Annul previous STOP (09:00:00.00_00)",
                                     ""},
                             BibCase{"AnnulledEventAndTheOtherKept",
                                     ANN_FLAG,
                                     {sure(AnnulPreviousStop, false)},
                                     false,
                                     "7/1/65535/20004/09:00:00 8/1/65535/20024/09:05:00",
                                     "",
                                     "Annul previous STOP (09:00:00.00_00)",
                                     ""}),
                         caseName<BibCase>);

// --- The start time of a stopwatch bib ---

struct StartTimeCase
{
    const char* name;
    const char* typed;
    int key;
    bool result;
    const char* rows;
    const char* logged;
    const char* told;
};

void PrintTo(const StartTimeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ListCorrectionStopwatchStart : public ListCorrectionTest, public ::testing::WithParamInterface<StartTimeCase>
{
protected:
    void SetUp() override
    {
        ListCorrectionTest::SetUp();
        race->setProgramType(UI::RunningRace::SimpleStopwatchProgram);
        race->setProgram(std::make_unique<UI::PrgSimpleStopwatch>());
    }
};

// Bib 7 started at nine and stopped ten minutes later.
TEST_P(ListCorrectionStopwatchStart, AnsweredInTheInputBox)
{
    const StartTimeCase& c = GetParam();
    store({7, 1, Start, NineOClock});
    store({7, 1, Stop, NineOClock + 10 * Minute});
    markChangeLog();

    const boost::optional<bool> result =
        runWhileActing([this] { return model().changeSimpleStopwatchStartTicksFromListView(7, 1); },
                       {input(QStringLiteral("Insert start time"), c.typed, c.key)});

    expectOutcome(result, c.result, c.rows, c.logged, "Insert start time", c.told);
    EXPECT_EQ(offered.join(QStringLiteral(" | ")).toStdString(), "09:00:00.0000");
}

constexpr const char* Untouched = "7/1/0/20001/09:00:00 7/1/65535/20004/09:10:00";

INSTANTIATE_TEST_SUITE_P(
    ListView, ListCorrectionStopwatchStart,
    ::testing::Values(StartTimeCase{"TimeConfirmed", "10:30:00.0000", Qt::Key_F4, true,
                                    "7/1/0/20041/10:30:00 7/1/65535/20004/09:10:00", "0.Ticks 0.Flag", ""},
                      StartTimeCase{"Cancelled", "10:30:00.0000", Qt::Key_F5, true, Untouched, "", ""},
                      // Text that is no time of day is refused, and the operator hears
                      // why.
                      StartTimeCase{"BeyondTheDayRefused", "25:00:00.0000", Qt::Key_F4, false, Untouched, "",
                                    "ERROR: \"25:00:00.0000\" is not valid"},
                      // The mask keeps letters out: the field holds only its separators.
                      StartTimeCase{"NoTimeRefused", "ab", Qt::Key_F4, false, Untouched, "",
                                    "ERROR: \"::.\" is not valid"}),
    caseName<StartTimeCase>);

} // namespace
} // namespace Kx::Qiv3::Test
