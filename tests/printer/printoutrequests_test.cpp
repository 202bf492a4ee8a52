// What the printout pages ask of the printer: the items of the printer
// settings page and the writes it accepts, the runs and limits typed in the
// lists' fields with the error each wrong field gets, the flag masks of the
// lists, and the race statistics asked from the menu.
#include "testsupport.h"

#include "core/eventflags.h"
#include "core/serialenum.h"
#include "printer/printer.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <vector>

namespace Kx::Qiv3::TestPrintoutRequests {
namespace {

using UI::Printer;

// Checks the printer's page-facing requests without a race or paper, using either a Printer the
// fixture owns or the class's static functions. The fixture tests write options and read them back
// through the settings items, or count the text signals a refused request emits. The field tests
// need no fixture, because those functions turn typed strings and switches directly into a number
// or a map. Settings storage is pointed at a temporary folder and emptied before each fixture
// test, so stored options do not carry over from one to the next.
class PrintoutRequestsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here also keeps the test body from running, so no test goes on with a
        // storage path that does not exist.
        ASSERT_TRUE(m_folder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        QSettings().clear();
    }

    // Returns the first item with this id, or an empty map if there is none. An empty map reads as
    // false, 0 or an empty string, so an EXPECT_FALSE on a missing item would pass; the settings
    // page test therefore checks the full list of ids first.
    QVariantMap itemOf(const QString& id) const
    {
        for (const QVariant& item : m_printer.settingsItems())
            if (item.toMap().value(QStringLiteral("id")).toString() == id)
                return item.toMap();
        return {};
    }

    QTemporaryDir m_folder;
    Printer m_printer;
};

TEST_F(PrintoutRequestsTest, TheSettingsPageShowsThePrintersOptions)
{
    m_printer.setIsReducedPrintout(true);
    m_printer.setIsPrintGap(false);
    m_printer.setSendPrintoutToSerial(SerialEnum::SERIAL_CHANNEL_BLUETOOTH);
    QStringList ids;
    for (const QVariant& item : m_printer.settingsItems())
        ids.append(item.toMap().value(QStringLiteral("id")).toString());
    // The comparison covers order as well as content, so moving an option on the page fails here
    // too.
    EXPECT_EQ(ids, (QStringList{"isPrintCrono", "isReducedPrintout", "isPrintGap", "isNamePrintoutEnabled",
                                "isNationPrintoutEnabled", "isTotalPrintingEnabled", "sendPrintoutToSerial",
                                "isPrintConfiguration"}));
    EXPECT_TRUE(itemOf("isReducedPrintout").value("value").toBool());
    EXPECT_FALSE(itemOf("isPrintGap").value("value").toBool());
    EXPECT_EQ(itemOf("isPrintGap").value("title").toString(), "Print gap on ranking");
    EXPECT_EQ(itemOf("isPrintGap").value("group").toString(), "Printer");
    const QVariantMap serial = itemOf("sendPrintoutToSerial");
    EXPECT_EQ(serial.value("value").toInt(), int(SerialEnum::SERIAL_CHANNEL_BLUETOOTH));
    QStringList texts;
    QList<int> masks;
    for (const QVariant& choice : serial.value("listModel").toList()) {
        texts.append(choice.toMap().value("text").toString());
        masks.append(choice.toMap().value("value").toInt());
    }
    EXPECT_EQ(texts, (QStringList{"None", "Computer A", "Computer B", "Computer USB", "Bluetooth", "Server TCP", "All"}));
    // The masks run parallel to the texts above, in the order shown and not by value: Bluetooth is
    // 16 and comes before Server TCP with 8. All is the sum of the single outputs, 1 + 2 + 4 + 16
    // + 8 = 31.
    EXPECT_EQ(masks, (QList<int>{0, 1, 2, 4, 16, 8, 31}));
}

TEST_F(PrintoutRequestsTest, WritesReachThePrinterAndUnknownValuesAreRefused)
{
    EXPECT_TRUE(m_printer.writeSetting("isNationPrintoutEnabled", true));
    EXPECT_TRUE(m_printer.isNationPrintoutEnabled());
    EXPECT_TRUE(m_printer.writeSetting("isPrintCrono", false));
    EXPECT_FALSE(m_printer.isPrintCrono());
    EXPECT_TRUE(m_printer.writeSetting("isPrintConfiguration", true));
    EXPECT_TRUE(m_printer.isPrintConfiguration());
    EXPECT_TRUE(m_printer.writeSetting("sendPrintoutToSerial", 8));
    EXPECT_EQ(m_printer.sendPrintoutToSerial(), 8);
    // 3 would be the masks 1 and 2 together, but it is not one of the choices on offer, so it is
    // refused like the text below. Both refusals must leave the earlier 8 in place.
    EXPECT_FALSE(m_printer.writeSetting("sendPrintoutToSerial", 3));
    EXPECT_FALSE(m_printer.writeSetting("sendPrintoutToSerial", "all"));
    EXPECT_EQ(m_printer.sendPrintoutToSerial(), 8);
    // The printer has this property, but it is not among the page's items, so the write is refused
    // and the value stays true.
    EXPECT_FALSE(m_printer.writeSetting("isEnabled", false));
    EXPECT_TRUE(m_printer.isEnabled());
}

TEST(PrintoutFieldsTest, ARunFieldTakesARunOrNothing)
{
    // An empty or blank field gives 0, meaning no run was typed, while a typed 0 is an error and
    // gives -1. The accepted range is 1 to 999, spaces around the number are dropped, and only
    // plain digits count: 1e2 fails although it could be read as 100.
    const std::vector<std::pair<const char*, int>> cases{
        {"", 0}, {"  ", 0}, {"1", 1}, {" 12 ", 12}, {"999", 999}, {"0", -1}, {"1000", -1},
        {"-1", -1}, {"1a", -1}, {"one", -1}, {"1e2", -1}, {"2.5", -1}};
    for (const auto& [text, run] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Printer::runOfField(QString::fromLatin1(text)), run);
    }
}

struct LimitsCase
{
    const char* name;
    // The order matches the parameters of timesOfDayLimits, and the test reads indexes 0 to 4, so
    // a row needs all five entries even when they are empty.
    QStringList fields; // from time, from date, to time, to date, last
    const char* error;
};

TEST(PrintoutFieldsTest, EachWrongLimitIsToldByItsField)
{
    // A time and its date go together: typing one without the other blames the empty one. An empty
    // error means the limits are accepted.
    const std::vector<LimitsCase> cases{
        {"nothing typed", {"", "", "", "", ""}, ""},
        {"a whole window", {"10:00:00.0000", "17/12/2026", "11:00:00.0000", "17/12/2026", "20"}, ""},
        {"last not a number", {"", "", "", "", "x"}, "Error in inserting last events"},
        {"last zero", {"", "", "", "", "0"}, "Error in inserting last events"},
        {"from time wrong", {"25:99:00.0000", "17/12/2026", "", "", ""}, "Error in inserting From time"},
        {"from date missing", {"10:00:00.0000", "", "", "", ""}, "Error in inserting From date"},
        {"from date wrong", {"10:00:00.0000", "45/13/2026", "", "", ""}, "Error in inserting From date"},
        {"to time missing", {"", "", "", "17/12/2026", ""}, "Error in inserting To time"},
        {"to date wrong", {"", "", "11:00:00.0000", "x", ""}, "Error in inserting To date"},
    };
    for (const LimitsCase& test : cases) {
        SCOPED_TRACE(test.name);
        const QVariantMap limits =
            Printer::timesOfDayLimits(test.fields[0], test.fields[1], test.fields[2], test.fields[3], test.fields[4]);
        EXPECT_EQ(limits.value("error").toString(), test.error);
    }
    const QVariantMap window = Printer::timesOfDayLimits("10:00:00.0000", "17/12/2026", "11:00:00.0000",
                                                         "17/12/2026", "20");
    EXPECT_EQ(window.value("lastEvents").toInt(), 20);
    // Only the difference is checked, so the test does not depend on where the tick count begins.
    // One hour is 3600 s at 50000 ticks each, 180000000 ticks.
    EXPECT_EQ(window.value("toTicks").toLongLong() - window.value("fromTicks").toLongLong(), 3600LL * 50000);
    // With no limit typed the key is absent, not 0, so a caller has to test for the key before
    // reading it.
    EXPECT_FALSE(Printer::timesOfDayLimits("", "", "", "", "").contains("fromTicks"));
}

TEST(PrintoutFieldsTest, TheListsTakeTheirFlagsAndLeaveOutWhatTimesNoCompetitor)
{
    // The same mask is expected for the three lists; only the or mask tells them apart.
    const qint64 leftOut = EventFlags::ANN_FLAG | EventFlags::AUX_BIT_FLAG | EventFlags::SPEED_BIT_FLAG
                           | EventFlags::SKIPPED_FLAG | EventFlags::SKIPPED_LAP_FLAG | EventFlags::FORERUNNER_FLAG
                           | EventFlags::USED_FORERUNNER_FLAG;
    EXPECT_EQ(Printer::otherPrintoutFilter("DNF").value("orFlag").toLongLong(), EventFlags::NA_FLAG);
    EXPECT_EQ(Printer::otherPrintoutFilter("DNS").value("orFlag").toLongLong(), EventFlags::NP_FLAG);
    EXPECT_EQ(Printer::otherPrintoutFilter("DSQ").value("orFlag").toLongLong(),
              EventFlags::SQ_FLAG | EventFlags::EL_FLAG);
    for (const char* list : {"DNF", "DNS", "DSQ"})
        EXPECT_EQ(Printer::otherPrintoutFilter(list).value("nandFlag").toLongLong(), leftOut) << list;
    EXPECT_TRUE(Printer::otherPrintoutFilter("OTHER").isEmpty());

    // With only the second switch on, the or mask holds start, stop and lap, and the nand mask
    // names start and lap again. Stop is the one flag of the three that the nand mask does not
    // name.
    const QVariantMap stopsOnly = Printer::timesOfDayFilter(false, true, false, false, false, false);
    EXPECT_EQ(stopsOnly.value("orFlag").toLongLong(),
              EventFlags::START_BIT_FLAG | EventFlags::STOP_BIT_FLAG | EventFlags::LAP_BIT_FLAG);
    EXPECT_EQ(stopsOnly.value("nandFlag").toLongLong(),
              EventFlags::START_BIT_FLAG | EventFlags::LAP_BIT_FLAG | EventFlags::AUX_BIT_FLAG
                  | EventFlags::SPEED_BIT_FLAG | EventFlags::ANN_FLAG | EventFlags::SKIPPED_FLAG
                  | EventFlags::SKIPPED_LAP_FLAG);
    // With all switches on both masks are 0, so neither names a flag.
    const QVariantMap everything = Printer::timesOfDayFilter(true, true, true, true, true, true);
    EXPECT_EQ(everything.value("orFlag").toLongLong(), 0);
    EXPECT_EQ(everything.value("nandFlag").toLongLong(), 0);
    // Texts of several flags are joined by a space; a flag without a text, such as the plain stop,
    // adds nothing.
    EXPECT_EQ(Printer::eventStateText(EventFlags::ANN_FLAG | EventFlags::NA_FLAG), "ANN DNF");
    EXPECT_EQ(Printer::eventStateText(EventFlags::STOP_BIT_FLAG), "");
}

TEST_F(PrintoutRequestsTest, StatisticsAskedWithAWrongRunOrGroupPrintNothing)
{
    QSignalSpy printed(&m_printer, &Printer::newText);
    // Each pair has one wrong half: the first three a wrong run with group 0, the last three a
    // wrong group with run 1. A refusal can therefore be traced to a single field.
    for (const auto& [run, group] : std::vector<std::pair<const char*, const char*>>{
             {"x", "0"}, {"0", "0"}, {"1000", "0"}, {"1", "-1"}, {"1", "1000"}, {"1", "g"}}) {
        SCOPED_TRACE(std::string(run) + "/" + group);
        EXPECT_FALSE(m_printer.printRaceStatisticsAsked(QString::fromLatin1(run), QString::fromLatin1(group)));
    }
    // Counted once over all the pairs: a refused request must stop before it emits any text, not
    // merely return false.
    EXPECT_EQ(printed.count(), 0);
}

} // namespace
} // namespace Kx::Qiv3::TestPrintoutRequests
