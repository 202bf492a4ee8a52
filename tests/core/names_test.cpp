/*
 * Checks the texts and channel numbers that Utils derives from ids: program and configuration
 * names, long and short names of logical channels, the factory channel map, and the copy of wired
 * pod inputs to their radio counterparts. Channel names depend on the race open in the core
 * context, which all tests share, so tests that need a race hold it in a scope guard and the
 * others count on none being open. Most cases are tables run through a loop, chosen at the edges
 * of the number ranges.
 */
#include "core/utils.h"

#include "core/corecontext.h"
#include "core/qiv3enum.h"
#include "core/raceparameters.h"

#include <QCoreApplication>
#include <QMap>
#include <QTranslator>

#include <boost/optional.hpp>

#include <gtest/gtest.h>

namespace Kx::Qiv3::Test {
namespace {

using UI::RaceParameters;
using UI::Utils;

// The channel maps hold int values, so comparisons with a map cast this constant.
constexpr uint NotAssigned = Qiv3Enum::QNOT_ASSIGNED;

// Answers every text of the Utils context with its source and its
// disambiguation, so that tests see which texts are translated and under
// which key.
class EchoTranslator : public QTranslator
{
public:
    // Qt asks the translator installed last first, so texts are echoed from here on until the
    // object goes.
    EchoTranslator() { QCoreApplication::installTranslator(this); }
    ~EchoTranslator() override { QCoreApplication::removeTranslator(this); }

    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        // A null string tells Qt that this translator has no such text, so other contexts keep
        // their usual wording.
        if (qstrcmp(context, "Kx::Qiv3::UI::Utils") != 0)
            return QString();
        // SPD with the disambiguation StartPad becomes <SPD|StartPad>; without a disambiguation
        // nothing follows the bar. Both values go in with one arg call, so a percent sign in the
        // first is not taken for a place marker.
        return QStringLiteral("<%1|%2>").arg(QString::fromUtf8(source), QString::fromUtf8(disambiguation));
    }
    // A QTranslator without a loaded file counts as empty. This one makes its texts itself and has
    // to say that it has some.
    bool isEmpty() const override { return false; }
};

// The core context holding an open race of the given program.
class OpenRace
{
public:
    // The configuration matters only to the cases on PC-Online, so the others leave it at -1.
    explicit OpenRace(int programType, int pcOnlineConfiguration = -1)
    {
        m_race = QSharedPointer<RaceParameters>::create();
        m_race->setProgramType(programType);
        m_race->setPcOnlineConfiguration(pcOnlineConfiguration);
        UI::CoreContext::setOpenRace(m_race);
    }
    // Leaves no race open and does not bring back an earlier one, so two guards must not overlap.
    ~OpenRace() { UI::CoreContext::setOpenRace(nullptr); }
    // The race is shared with the context, so a change made through this reference is seen by the
    // Utils calls.
    RaceParameters& race() { return *m_race; }

private:
    QSharedPointer<RaceParameters> m_race;
};

// An empty expected text means that the id is unknown to the lookup.
struct TextCase
{
    const char* id;
    const char* expected;
};

struct ChannelCase
{
    uint channel;
    qlonglong flag;
    // Empty means no bib at all, which differs from a bib of 0: the annulled tube cases below give
    // different names for the two.
    boost::optional<uint> bib;
    const char* expected;
};

// Takes a vector so that a test can write its table in the call, or run one table through both the
// long and the short check.
void expectLongNames(const std::vector<ChannelCase>& cases)
{
    for (const ChannelCase& c : cases) {
        // Every case fails on the same source line, so the trace tells which channel and flag it
        // was.
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " flag " << c.flag);
        EXPECT_EQ(Utils::getLogicalChannelString(c.channel, c.flag, c.bib), QString::fromUtf8(c.expected));
    }
}

void expectShortNames(const std::vector<ChannelCase>& cases)
{
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " flag " << c.flag);
        EXPECT_EQ(Utils::getShortLogicalChannelString(c.channel, c.flag, c.bib), QString::fromUtf8(c.expected));
    }
}

// --- Program and configuration names ---

TEST(NameTables, ProgramNames)
{
    // Ids match exactly and by case, so "si" finds nothing. A full configuration id is no program
    // id, and BK has no program name although BK_ST below has a configuration name.
    const TextCase cases[] = {
        {"SI", "Single Starts"},    {"GS", "Group Starts"},   {"PC", "PC-Online"},
        {"SS", "Simple Stopwatch"}, {"SJ", "Show Jumping"},   {"PS", "Parallel Slalom"},
        {"DT", "Dual Timer"},       {"SW", "Swimming"},       {"TL", "Training Light"},
        {"AS", "Vintage Cars"},     {"VT", "Vintage Cars Training"}, {"ST", "Stopwatch"},
        {"BK", ""},                 {"si", ""},               {"", ""},
        {"SI_AS", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Utils::getProgramName(QString::fromLatin1(c.id)), QString::fromUtf8(c.expected)) << c.id;
}

TEST(NameTables, ConfigurationNames)
{
    // The lookup wants the whole id: a program alone, such as "SI", gives an empty text, as does a
    // known program with an unknown second part, such as "SJ_SJ".
    const TextCase cases[] = {
        {"SI_AS", "Alpine Ski"},
        {"SI_PU", "Gundersen"},
        {"GS_MA", "Marathon"},
        {"SS_AB", "Athletics with Bib Numbers"},
        {"SS_IP", "Hippodromes"},
        {"PC_BI", "With bib numbers"},
        {"PC_AS", "Vintage cars - Multi lines"},
        {"PC_A1", "Vintage cars - Single line"},
        {"SW_AS", "Automatic 2 sides + Start"},
        {"SW_CL", "Climbing"},
        {"PS_DR", "Dragster"},
        {"DT_SQ", "Skating Quad"},
        {"TL_RA", "Race"},
        {"AS_AS", "Vintage cars"},
        {"AS_A1", "Vintage cars - Single line"},
        {"SI_TW", "Speed/Vovida"},
        {"SJ_AP", "Airplane"},
        {"SS_BA", "Baloon"},
        {"VT_TR", "Training"},
        {"ST_NS", "Nordic Ski"},
        {"BK_ST", "Standard"},
        {"SJ_SJ", ""},
        {"SI", ""},
        {"si_as", ""},
        {"", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Utils::getConfigurationName(QString::fromLatin1(c.id)), QString::fromUtf8(c.expected)) << c.id;
}

TEST(NameTables, TranslatedTextsUseTheUtilsContextAndTheirDisambiguation)
{
    // Must stand before the table, since the names are looked up while the table is being filled.
    EchoTranslator translator;
    // Texts in angle brackets went through the translator; the plain ones, such as LAP and SPLIT,
    // did not. The name of PC_AS is put together from two texts translated separately.
    const std::pair<QString, const char*> cases[] = {
        {Utils::getProgramName("ST"), "<Stopwatch|>"},
        {Utils::getConfigurationName("SI_TW"), "Speed/Vovida"},
        {Utils::getConfigurationName("SS_BA"), "Baloon"},
        {Utils::getConfigurationName("PC_AS"), "<Vintage cars|> - <Multi lines|>"},
        {Utils::getConfigurationName("GS_GE"), "<Generic|>"},
        {Utils::getLogicalChannelString(0), "<START|>"},
        {Utils::getLogicalChannelString(65517), "<SPD|StartPad>"},
        {Utils::getLogicalChannelString(65524), "<COUNTD|Countdown>"},
        {Utils::getLogicalChannelString(65518), "-"},
        {Utils::getLogicalChannelString(65519), "+"},
        {Utils::getLogicalChannelString(3), "LAP  3"},
        {Utils::getLogicalChannelString(61442), "SPLIT  2"},
        {Utils::getShortLogicalChannelString(0), "<STA|START, max 3 letters>"},
        {Utils::getShortLogicalChannelString(65535), "<STO|START, max 3 letters>"},
        {Utils::getShortLogicalChannelString(65526), "<L G|LAP GENERIC, max 3 letters>"},
        {Utils::getShortLogicalChannelString(105), "<L|Lap, max 1 letter> 5"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, QString::fromUtf8(expected));
}

// --- Logical channel names ---

TEST(NameTables, LogicalChannelNamesWithoutARace)
{
    // Channels 1 to 61440 are laps and 61441 to 65280 splits, numbered from 61440: 61442 gives 2
    // and 65280 gives 3840. Numbers are padded to three places, and longer ones keep all their
    // digits. Above that only certain codes have a name; the rest give an empty text.
    expectLongNames({
        {0, 0, {}, "START"},
        {1, 0, {}, "LAP  1"},
        {3, 0, {}, "LAP  3"},
        {999, 0, {}, "LAP999"},
        {61440, 0, {}, "LAP61440"},
        {61441, 0, {}, "SPLIT  1"},
        {61442, 0, {}, "SPLIT  2"},
        {65280, 0, {}, "SPLIT3840"},
        {65281, 0, {}, ""},
        {65517, 0, {}, "SPD"},
        {65518, 0, {}, "-"},
        {65519, 0, {}, "+"},
        {65521, 0, {}, "MISS G"},
        {65522, 0, {}, ""},
        {65524, 0, {}, "COUNTD"},
        {65525, 0, {}, "MANUAL"},
        {65526, 0, {}, "LAP G"},
        {65531, 0, {}, ""},
        {65533, 0, {}, ""},
        {65534, 0, {}, "AUX"},
        {65535, 0, {}, "STOP"},
        {70000, 0, {}, ""},
        // Without a simple-stopwatch race the box flag changes nothing.
        {3, Qiv3Enum::QPISTA_R, {}, "LAP  3"},
        {4, Qiv3Enum::QANN, 7u, "LAP  4"},
    });
}

TEST(NameTables, ShortLogicalChannelNamesWithoutARace)
{
    // The short form has two places for the lap and keeps only the last two digits: 105 gives " 5"
    // and 61440 gives "40". Splits have no short name.
    expectShortNames({
        {0, 0, {}, "STA"},
        {3, 0, {}, "L 3"},
        {100, 0, {}, "L 0"},
        {105, 0, {}, "L 5"},
        {61440, 0, {}, "L40"},
        {61442, 0, {}, ""},
        {65517, 0, {}, "SPD"},
        {65518, 0, {}, "-"},
        {65519, 0, {}, "+"},
        {65521, 0, {}, "MIG"},
        {65524, 0, {}, "CND"},
        {65525, 0, {}, "MAN"},
        {65526, 0, {}, "L G"},
        {65531, 0, {}, ""},
        {65533, 0, {}, ""},
        {65534, 0, {}, "AUX"},
        {65535, 0, {}, "STO"},
        {3, Qiv3Enum::QPISTA_R, {}, "L 3"},
    });
}

TEST(NameTables, VintageCarsPcOnlineNamesTubesAndManualInputs)
{
    OpenRace open(RaceParameters::PcOnlineProgram, 2);
    // Odd channels are manual inputs, even ones tubes. The tube digit is the last one of channel /
    // 2 + 1: 4 gives 3, 18 gives 10 and so 0, 61442 gives 30722 and so 2.
    const std::vector<ChannelCase> cases = {
        {65535, 0, {}, "M"},
        {1, 0, {}, "M"},
        {0, 0, {}, "T1"},
        {4, 0, {}, "T3"},
        {16, 0, {}, "T9"},
        {18, 0, {}, "T0"},
        {61442, 0, {}, "T2"},
        // An annulled tube event that carries a bib shows no digit.
        {4, Qiv3Enum::QANN, 12u, "T "},
        {4, Qiv3Enum::QANN, 0u, "T "},
        {4, Qiv3Enum::QANN, {}, "T3"},
        {4, 0, 12u, "T3"},
    };
    // Long and short names are the same in this configuration, so one table serves both.
    expectLongNames(cases);
    expectShortNames(cases);
}

TEST(NameTables, OtherPcOnlineConfigurationsUseTheUsualNames)
{
    // The same program with another configuration: the tube names hang on both values, not on the
    // program alone.
    OpenRace open(RaceParameters::PcOnlineProgram, 1);
    expectLongNames({{4, 0, {}, "LAP  4"}, {65535, 0, {}, "STOP"}});
    expectShortNames({{4, 0, {}, "L 4"}});
}

TEST(NameTables, VintageCarsTrainingCallsLapsTrials)
{
    OpenRace open(RaceParameters::VintageCarsTrainingProgram);
    // Only the lap word changes; splits and STOP keep their usual names.
    expectLongNames({{3, 0, {}, "TR  3"}, {61442, 0, {}, "SPLIT  2"}, {65535, 0, {}, "STOP"}});
    expectShortNames({{3, 0, {}, "T 3"}, {65535, 0, {}, "STO"}});
}

TEST(NameTables, SimpleStopwatchBoxEventsAreSplits)
{
    OpenRace open(RaceParameters::SimpleStopwatchProgram);
    // The flag carries the split rule past its usual end at 65280: 65285 - 61440 gives 3845. STOP
    // keeps its name, and 65533 stays without one.
    expectLongNames({
        {61442, Qiv3Enum::QPISTA_R, {}, "SPLIT  2"},
        {65285, Qiv3Enum::QPISTA_R, {}, "SPLIT3845"},
        // A box event on a lap channel keeps its own number.
        {3, Qiv3Enum::QPISTA_R, {}, "SPLIT  3"},
        {3, 0, {}, "LAP  3"},
        {65535, Qiv3Enum::QPISTA_R, {}, "STOP"},
        {65533, Qiv3Enum::QPISTA_R, {}, ""},
    });
    // The short form has no split rule.
    expectShortNames({{3, Qiv3Enum::QPISTA_R, {}, "L 3"}, {61442, Qiv3Enum::QPISTA_R, {}, ""}});
}

TEST(NameTables, QuellinFormNames)
{
    // With no race open the form shows the usual long name.
    EXPECT_EQ(Utils::getLogicalChannelForQuellinForm(3), QStringLiteral("LAP  3"));
    {
        // The inner blocks close one race before the next is opened, as the guard needs.
        OpenRace open(RaceParameters::PcOnlineProgram, 2);
        EXPECT_EQ(Utils::getLogicalChannelForQuellinForm(4), QStringLiteral("Tube 3"));
        EXPECT_EQ(Utils::getLogicalChannelForQuellinForm(5), QStringLiteral("Manual 3"));
    }
    {
        OpenRace open(RaceParameters::VintageCarsTrainingProgram);
        EXPECT_EQ(Utils::getLogicalChannelForQuellinForm(18), QStringLiteral("Tube 0"));
        // The digit follows the tube rule: 65535 / 2 + 1 is 32768, of which the 8 remains. Here
        // the training program counts as one with tubes, though its other names do not show them.
        EXPECT_EQ(Utils::getLogicalChannelForQuellinForm(65535), QStringLiteral("Manual 8"));
    }
    {
        OpenRace open(RaceParameters::SingleStartProgram);
        EXPECT_EQ(Utils::getLogicalChannelForQuellinForm(65535), QStringLiteral("STOP"));
        EXPECT_EQ(Utils::getLogicalChannelForQuellinForm(4), QStringLiteral("LAP  4"));
    }
}

// --- Factory channel map ---

TEST(ChannelMap, FactoryAssignment)
{
    // The map starts with entries on both sides of the factory range and one inside it, to show
    // which are kept and which are overwritten.
    QMap<int, int> map;
    map.insert(-1, 7);
    map.insert(561, 9);
    map.insert(300, 5);
    Utils::setDefaultLogicalChannels(map);

    // Codes 1 to 8 are two groups of START, 1, STOP, 2. The full blocks of 16 run START, 1 to 13,
    // generic lap, STOP: from 176 on, 189 is 13, 190 the generic lap and 191 STOP. The block at
    // 288 has only twelve inputs, with 10 at 298 and STOP at 299, so the 5 put in at 300 must give
    // way to unassigned.
    const std::pair<int, uint> cases[] = {
        {0, NotAssigned},
        {1, Qiv3Enum::QSTART},       {5, Qiv3Enum::QSTART},
        {2, 1},                      {6, 1},
        {3, Qiv3Enum::QSTOP},        {7, Qiv3Enum::QSTOP},
        {4, 2},                      {8, 2},
        {9, NotAssigned},            {16, NotAssigned},
        {167, NotAssigned},
        {176, Qiv3Enum::QSTART},     {177, 1},
        {189, 13},                   {190, Qiv3Enum::QLAP_GENERIC},
        {191, Qiv3Enum::QSTOP},      {192, NotAssigned},
        {216, NotAssigned},          {217, NotAssigned},
        {218, NotAssigned},
        {224, Qiv3Enum::QSTART},     {239, Qiv3Enum::QSTOP},
        {240, Qiv3Enum::QSTART},     {254, Qiv3Enum::QLAP_GENERIC},
        {256, Qiv3Enum::QSTART},     {271, Qiv3Enum::QSTOP},
        {272, Qiv3Enum::QSTART},     {285, 13},
        {286, Qiv3Enum::QLAP_GENERIC}, {287, Qiv3Enum::QSTOP},
        {288, Qiv3Enum::QSTART},     {289, 1},
        {298, 10},                   {299, Qiv3Enum::QSTOP},
        {300, NotAssigned},          {304, NotAssigned},
        {544, Qiv3Enum::QSTART},     {557, 13},
        {558, Qiv3Enum::QLAP_GENERIC}, {559, Qiv3Enum::QSTOP},
        {560, NotAssigned},
        // Keys outside 0 to 560 keep their values.
        {-1, 7},                     {561, 9},
    };
    // Without a default of its own, a missing key would read as 0 and could pass for a real
    // channel.
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(map.value(code, -100), int(expected)) << "code " << code;
    // All 561 keys from 0 to 560 are written, unassigned ones too, and the two outside remain.
    EXPECT_EQ(map.size(), 561 + 2);
}

TEST(ChannelMap, CopyQuellinDoesNothingWithoutARace)
{
    // Clears the context first, so that the call really meets no race; it must not create one
    // either.
    UI::CoreContext::reset();
    Utils::copyQuellinLogicalChannelToQuellinRadio();
    EXPECT_TRUE(UI::CoreContext::openRace().isNull());
}

TEST(ChannelMap, CopyQuellinGivesEveryPodsRadioInputsItsWiredChannels)
{
    OpenRace open(RaceParameters::SingleStartProgram);
    QMap<int, int> map;
    Utils::setDefaultLogicalChannels(map);
    // Gives each wired input a value of its own, so that a mix-up of pods or inputs shows: pod 3,
    // input 5 has key 16 + 48 + 5 = 69 and value 306.
    for (int pod = 0; pod < 10; ++pod) {
        for (int input = 0; input < 8; ++input)
            map[16 + 16 * pod + input] = 100 * pod + input + 1;
    }
    // An input without an entry is read as 0 and copied so.
    map.remove(16 + 16 * 9 + 7);
    // The copy works on the map of the open race, so the prepared map has to be stored there
    // first.
    open.race().setLogicalChannels(map);

    Utils::copyQuellinLogicalChannelToQuellinRadio();

    const QMap<int, int> copied = open.race().logicalChannels();
    for (int pod = 0; pod < 10; ++pod) {
        SCOPED_TRACE(testing::Message() << "pod " << pod);
        for (int input = 0; input < 8; ++input) {
            const int expected = (pod == 9 && input == 7) ? 0 : 100 * pod + input + 1;
            // The radio key lies 272 above the wired one: for pod 3, input 5 that is 341 against
            // 69.
            EXPECT_EQ(copied.value(288 + 16 * pod + input), expected) << "input " << input;
            // The default of -1 tells an entry of 0 from a missing one. Key 167 was removed above,
            // so after the call it must be there again, holding 0.
            EXPECT_EQ(copied.value(16 + 16 * pod + input, -1), expected) << "input " << input;
        }
        // A radio block has four inputs more than the eight of a wired pod. They lose their
        // factory channels in the copy: 298 held 10 and 299 held STOP before it.
        for (int radio = 8; radio < 12; ++radio)
            EXPECT_EQ(copied.value(288 + 16 * pod + radio), int(NotAssigned)) << "radio input " << radio;
    }
    // The radio blocks beyond the ten pods and the other blocks are left alone.
    EXPECT_EQ(copied.value(448), int(NotAssigned));
    // Key 176 is 16 + 16 * 10, right behind the last wired pod, and 3 lies before the first, so
    // both must still hold their factory values.
    EXPECT_EQ(copied.value(176), int(Qiv3Enum::QSTART));
    EXPECT_EQ(copied.value(3), int(Qiv3Enum::QSTOP));
}

} // namespace
} // namespace Kx::Qiv3::Test
