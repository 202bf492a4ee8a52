/*
 * Feeds tables of typed texts to the time and date validators and compares both the state returned
 * and the text left behind, since validate() may rewrite its argument. Times are expected to stay
 * as typed. An impossible day or month is replaced by the nearest possible one, yet the answer is
 * still Invalid. The date tests first choose a format in the shared core context, which decides
 * the order of day and month and the separator.
 */
#include "core/corecontext.h"
#include "biz/datevalidator.h"
#include "biz/timevalidator.h"
#include "core/qiv3enum.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Kx::Qiv3;
using UI::DateValidator;
using UI::TimeValidator;

namespace {

struct ValidatorCase
{
    QString input;
    QValidator::State state;
    QString textAfter;
};

template <typename Validator>
void expectCases(const Validator& validator, std::initializer_list<ValidatorCase> cases, const char* context)
{
    for (const ValidatorCase& c : cases) {
        // validate() works on the caller's string, so it gets a copy and the case keeps its input
        // for the messages.
        QString text = c.input;
        // The cursor has to stay at 3 even when the text is empty or gets corrected.
        int pos = 3;
        EXPECT_EQ(validator.validate(text, pos), c.state) << context << ": " << c.input.toStdString();
        EXPECT_EQ(text, c.textAfter) << context << ": " << c.input.toStdString();
        EXPECT_EQ(pos, 3);
    }
}

TEST(Validators, TimeTextsAreAcceptableOrInvalidAndNeverChanged)
{
    TimeValidator validator;
    expectCases(validator,
                {
                    {"", QValidator::Acceptable, ""},
                    {"12:34:56.7890", QValidator::Acceptable, "12:34:56.7890"},
                    {"00:00:00.0000", QValidator::Acceptable, "00:00:00.0000"},
                    {"23:59:59.9999", QValidator::Acceptable, "23:59:59.9999"},
                    {"01:02:03.45_67", QValidator::Acceptable, "01:02:03.45_67"},
                    {"12:61:00.0000", QValidator::Invalid, "12:61:00.0000"},
                    {"24:00:00", QValidator::Invalid, "24:00:00"},
                    {"ab:cd:ef.gh", QValidator::Invalid, "ab:cd:ef.gh"},
                    // A time still being typed is not Intermediate either.
                    {"12:3x", QValidator::Invalid, "12:3x"},
                    {"___", QValidator::Invalid, "___"},
                },
                "time");
}

// The date order and the layout of a corrected date follow the
// date format of the settings.
class DateValidatorTest : public ::testing::Test
{
protected:
    // The format is set through a static call and outlives the fixture, so it is reset before
    // another test can see it.
    void TearDown() override { UI::CoreContext::reset(); }

    void useDateFormat(int format) { UI::CoreContext::setDateFormat(format); }

    DateValidator validator;
};

TEST_F(DateValidatorTest, DayFirstDatesAreAcceptedOrCorrected)
{
    useDateFormat(Qiv3Enum::DATE_FORMAT_DD_MM_YYYY);
    // 2024 is a leap year and keeps 29/02, while in 2021 the 31st of February becomes the 28th.
    // Month 13 drops to 12, and zeros rise to 01. 31/12/1969 is a real date one day before the
    // earliest one accepted here, and is left unchanged.
    expectCases(validator,
                {
                    {"", QValidator::Acceptable, ""},
                    {"29/02/2024", QValidator::Acceptable, "29/02/2024"},
                    {"01/01/1970", QValidator::Acceptable, "01/01/1970"},
                    {"31/02/2021", QValidator::Invalid, "28/02/2021"},
                    {"31/04/2024", QValidator::Invalid, "30/04/2024"},
                    {"15/13/2021", QValidator::Invalid, "15/12/2021"},
                    {"00/00/2021", QValidator::Invalid, "01/01/2021"},
                    {"31/12/1969", QValidator::Invalid, "31/12/1969"},
                    {"aa/bb/cccc", QValidator::Invalid, "aa/bb/cccc"},
                },
                "day first");
}

TEST_F(DateValidatorTest, ACorrectedDateTakesTheLayoutOfTheDateFormat)
{
    struct Case
    {
        int format;
        QString input;
        QString corrected;
    };
    // The last two inputs use slashes although their formats don't: the correction also changes
    // the separator.
    const Case cases[] = {
        {Qiv3Enum::DATE_FORMAT_MM_DD_YYYY, "02/31/2021", "02/28/2021"},
        {Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_POINT, "31/02/2021", "28.02.2021"},
        {Qiv3Enum::DATE_FORMAT_DD_MM_YYYY_LINE, "31/02/2021", "28-02-2021"},
    };
    for (const Case& c : cases) {
        // One validator serves the whole loop, so it has to follow a format changed after it was
        // made.
        useDateFormat(c.format);
        expectCases(validator, {{c.input, QValidator::Invalid, c.corrected}}, "format");
    }
    useDateFormat(Qiv3Enum::DATE_FORMAT_MM_DD_YYYY);
    // Read day first, this would be month 29, so accepting it shows that the month is taken first.
    expectCases(validator, {{"02/29/2024", QValidator::Acceptable, "02/29/2024"}}, "month first");
}

} // namespace
