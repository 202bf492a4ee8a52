// The writers the pages share: the time previews of the selection lists and
// the blanking of a text line.
#include "pageboard.h"

#include "core/qiv3enum.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace Kx::Qiv3;
using Test::BoardTrace;
using Test::PageBoard;
using Test::textLine;
using Test::traceOf;
using UI::FunctionDisplayboard;

struct SampleTextCase
{
    // 0 keeps the whole text; any other length is the exact character count of the result.
    uint length;
    uint precision;
    // Takes out the colons along with the point, so hundredths give the 8 characters 12345678 and
    // a length of 8 fits without cutting or padding.
    bool withoutPoint;
    const char* text;
};

TEST(SampleText, DropsOneDigitPerPrecisionStepAndFitsTheLength)
{
    // Padding goes one blank at a time, the side chosen by the length reached so far: hundredths
    // at 14 start with 11 characters, an odd count, and gain a blank at the end, then in front,
    // then at the end. Cutting them to 9 leaves :34:56.78, whose first colon becomes a blank.
    const std::vector<SampleTextCase> cases{
        // Length 0 keeps the whole text of the precision.
        {0, Qiv3Enum::TIME_PRECISION_DMIL, false, "12:34:56.7890"},
        {0, Qiv3Enum::TIME_PRECISION_MIL, false, "12:34:56.789"},
        {0, Qiv3Enum::TIME_PRECISION_CEN, false, "12:34:56.78"},
        {0, Qiv3Enum::TIME_PRECISION_DEC, false, "12:34:56.7"},
        {0, Qiv3Enum::TIME_PRECISION_SEC, false, "12:34:56"},
        {0, Qiv3Enum::TIME_PRECISION_DMIL, true, "1234567890"},
        {0, Qiv3Enum::TIME_PRECISION_SEC, true, "12345"},
        // Equal: as it is.
        {13, Qiv3Enum::TIME_PRECISION_DMIL, false, "12:34:56.7890"},
        {11, Qiv3Enum::TIME_PRECISION_CEN, false, "12:34:56.78"},
        {8, Qiv3Enum::TIME_PRECISION_SEC, false, "12:34:56"},
        {8, Qiv3Enum::TIME_PRECISION_CEN, true, "12345678"},
        // Shorter: the right end, a colon left in front read as a blank.
        {9, Qiv3Enum::TIME_PRECISION_CEN, false, " 34:56.78"},
        {9, Qiv3Enum::TIME_PRECISION_MIL, false, "34:56.789"},
        {10, Qiv3Enum::TIME_PRECISION_MIL, false, " 34:56.789"},
        {9, Qiv3Enum::TIME_PRECISION_DEC, false, "2:34:56.7"},
        {5, Qiv3Enum::TIME_PRECISION_DEC, false, " 56.7"},
        {8, Qiv3Enum::TIME_PRECISION_DMIL, false, " 56.7890"},
        {6, Qiv3Enum::TIME_PRECISION_SEC, false, " 34:56"},
        {5, Qiv3Enum::TIME_PRECISION_SEC, false, "34:56"},
        {3, Qiv3Enum::TIME_PRECISION_SEC, true, "345"},
        // Longer: a blank at the end after an odd length, in front after an
        // even one.
        {9, Qiv3Enum::TIME_PRECISION_SEC, false, " 12:34:56"},
        {12, Qiv3Enum::TIME_PRECISION_CEN, false, "12:34:56.78 "},
        {14, Qiv3Enum::TIME_PRECISION_CEN, false, " 12:34:56.78  "},
        {11, Qiv3Enum::TIME_PRECISION_DEC, false, " 12:34:56.7"},
        {9, Qiv3Enum::TIME_PRECISION_CEN, true, " 12345678"},
        {12, Qiv3Enum::TIME_PRECISION_DMIL, true, " 1234567890 "},
    };
    for (const SampleTextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << ", precision " << c.precision
                                        << (c.withoutPoint ? ", without point" : ""));
        EXPECT_EQ(FunctionDisplayboard::sampleText(c.length, c.precision, c.withoutPoint).toStdString(), c.text);
    }
}

struct ClearLineCase
{
    const char* name;
    // Takes the board as an argument because the table is built before the board exists.
    std::function<void(PageBoard&)> clear;
    std::string line;
};

TEST(FunctionDisplayboard, ClearsBlankTheLeftOfTheLinesOwnTextBoard)
{
    // The lines differ in width: 9, 18 and 36 blanks. The numbers 3 and 15 show that the call's
    // own line is used, since a fixed 0 would pass in the second row alone.
    const std::vector<ClearLineCase> cases{
        {"short line", [](PageBoard& b) { b.clearShortLine(3); }, textLine(3, 0, QString(9, QLatin1Char(' ')))},
        {"long line", [](PageBoard& b) { b.clearLongLine(0); }, textLine(0, 0, QString(18, QLatin1Char(' ')))},
        {"wide line", [](PageBoard& b) { b.clearFullLine(15); }, textLine(15, 0, QString(36, QLatin1Char(' ')))},
    };
    PageBoard board;
    for (const ClearLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardTrace trace = traceOf(board, [&] { c.clear(board); });
        // Comparing with a vector of one string also fails when the call writes a second text or
        // none. The cases share the board, so each trace must hold its own call alone.
        EXPECT_EQ(trace.texts, std::vector<std::string>{c.line});
        EXPECT_TRUE(trace.resets.isEmpty());
    }
}

} // namespace
