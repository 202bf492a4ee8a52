// The weather station with the time base set by the test: the averages of
// the lines it takes, the sliding window and the staleness on each turn of
// the service thread, the climatic block at its interval and the weather
// lines of a finish, as the real printer prints them.
#include "paperrecorder.h"

#include "core/clock.h"
#include "core/entities/event.h"
#include "core/qiv3enum.h"
#include "core/timingconstants.h"
#include "devices/clima.h"
#include "devices/climalines.h"
#include "devices/climaprintout.h"
#include "serial/serial.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

namespace ClimaTests {
namespace {

using Kx::Qiv3::TicksPerSecond;
using Kx::Qiv3::Entities::EntityPtr;
using Kx::Qiv3::Entities::Event;
using Kx::Qiv3::UI::Clima;
using Kx::Qiv3::UI::ClimaLines;
using Kx::Qiv3::UI::ClimaPrintout;
using Kx::Qiv3::UI::ClimaValues;
using Kx::Qiv3::UI::Clock;
using Kx::Qiv3::UI::Printer;
using Kx::Qiv3::UI::Serial;
using Kx::Qiv3::UI::TestPaper::PaperRecorder;

constexpr qint64 Second = TicksPerSecond;
// 10:00:00 of a day, on the wall clock.
constexpr qint64 Morning = 20000LL * 24 * 3600 * Second + 10 * 3600 * Second;

// The result has twelve comma-separated fields, the first being the byte 0x02 with the Q. Speed
// and pressure are not neighbours: a constant 000 field lies between them, which makes pressure
// the fifth. The last four fields are constants too.
QByteArray stationLine(const char* direction, const char* speed, const char* pressure, const char* humidity,
                       const char* temperature, const char* dewPoint)
{
    return QByteArray("\x02Q,") + direction + ',' + speed + ",000," + pressure + ',' + humidity + ','
           + temperature + ',' + dewPoint + ",0000.0,+0000.0,0,0100\r\n";
}

QByteArray probeLine(const char* temperature)
{
    return QByteArray("VCP-RTD200,1,0,") + temperature + ",C,00\r\n";
}

struct Texts
{
    std::string direction, speed, pressure, humidity, temperature, dewpoint, snow;
    // std::tie compares the members in order as tuples of references. A member added to Texts has
    // to join both lists here and the output operator, or a difference in it goes unnoticed.
    bool operator==(const Texts& other) const
    {
        return std::tie(direction, speed, pressure, humidity, temperature, dewpoint, snow)
               == std::tie(other.direction, other.speed, other.pressure, other.humidity, other.temperature,
                           other.dewpoint, other.snow);
    }
};

std::ostream& operator<<(std::ostream& out, const Texts& texts)
{
    return out << '[' << texts.direction << ' ' << texts.speed << ' ' << texts.pressure << ' ' << texts.humidity
               << ' ' << texts.temperature << ' ' << texts.dewpoint << ' ' << texts.snow << ']';
}

// Members are built in declaration order: paper takes printer in its initialiser, so printer comes
// first. clima stands last and is therefore destroyed before the printer and the serial lines it
// was given.
class ClimaCase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settingsFolder.isValid());
        // The path applies to QSettings objects created afterwards, so it is set before the first
        // one and before setIsUsingClimaProbe, whose setter writes to the settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsFolder.path());
        QSettings().clear();
        at(0);
        clima.setOutputs(&printer, &serial);
        // addClimaLine refuses lines while the probe is off. The outputs are set first because
        // switching the probe on also sets the speed of the serial lines.
        clima.setIsUsingClimaProbe(true);
    }

    // The fixed time is static state of Clock and would otherwise carry over into the tests that
    // run next in this process.
    void TearDown() override { Clock::reset(); }

    // The time base stands this long after the morning's start.
    static void at(qint64 ticks) { Clock::setFixedTicks(Morning + ticks); }

    Texts texts() const
    {
        return {clima.getAvgWindDirection().toStdString(), clima.getAvgWindSpeed().toStdString(),
                clima.getAvgPressure().toStdString(),      clima.getAvgHumidity().toStdString(),
                clima.getAvgTemperature().toStdString(),   clima.getAvgDewpoint().toStdString(),
                clima.getAvgSnowTemperature().toStdString()};
    }

    // A failed assertion here leaves take alone, not the test that called it; the test goes on
    // with the line missing from the averages.
    void take(const QByteArray& line) { ASSERT_TRUE(clima.addClimaLine(line)) << line.toStdString(); }

    QTemporaryDir m_settingsFolder;
    Printer printer;
    PaperRecorder paper{printer};
    Serial serial;
    Clima clima;
};

TEST_F(ClimaCase, TheAveragesOfTheLinesTakenAreTextsWithTheirUnits)
{
    EXPECT_EQ(texts(), Texts()) << "nothing known yet";
    QSignalSpy climaChanges(&clima, &Clima::avgClimaEventChanged);
    QSignalSpy snowChanges(&clima, &Clima::avgSnowTemperatureChanged);

    // Rounding comes before averaging: 2.04 becomes 2.0, 1013.6 becomes 1014 and -1.24 becomes
    // -1.2. The mean of the raw pressures 1013.6 and 1012.0 would be 1012.8, cut to 1012 instead
    // of the 1013 expected below.
    take(stationLine("010", "2.04", "1013.6", "40", "-1.24", "-7.0"));
    EXPECT_EQ(texts(), (Texts{"10°", "2.0m/s", "1014hPa", "40%RU", "-1.2°C", "-7.0°C", ""}))
        << "each value rounded as it arrives";
    // With this line the means are (2.0 + 3.2) / 2 = 2.6, (1014 + 1012) / 2 = 1013 and (40 + 45) /
    // 2 = 42, cut from 42.5. Directions count equally: weighting 10° and 350° by these speeds
    // would give about 358°, not 0°.
    take(stationLine("350", "3.2", "1012.0", "45", "-1.0", "-6.0"));
    take(probeLine("-4.44"));
    take(probeLine("-4.0"));
    EXPECT_EQ(climaChanges.count(), 2);
    EXPECT_EQ(snowChanges.count(), 2);
    // Whole numbers by integer division; tenths of the single-precision
    // mean; the direction as the bearing of the mean wind, so north stays
    // north.
    EXPECT_EQ(texts(), (Texts{"0°", "2.6m/s", "1013hPa", "42%RU", "-1.1°C", "-6.5°C", "-4.2°C"}));

    // Winds from 90° and 270° cancel out, so their sum has no direction and the result falls back
    // to (90 + 270) / 2 = 180. This station has no outputs set; taking lines does not need them.
    Clima opposite;
    opposite.setIsUsingClimaProbe(true);
    opposite.addClimaLine(stationLine("90", "1", "1000", "50", "0", "0"));
    opposite.addClimaLine(stationLine("270", "1", "1000", "50", "0", "0"));
    EXPECT_EQ(opposite.getAvgWindDirection(), QStringLiteral("180°")) << "no bearing: the plain mean";
}

TEST_F(ClimaCase, ALineThatDoesNotFitChangesNothing)
{
    take(stationLine("100", "1.0", "1000", "50", "5.0", "1.0"));
    const Texts before = texts();
    QSignalSpy changes(&clima, &Clima::avgClimaEventChanged);
    // Apart from the empty line, an entry breaks one thing in a line of otherwise good form: the
    // field count, a number or the prefix. Qt's float conversion reads nan as a value, so it needs
    // a refusal of its own; 1e40 is beyond both an int and a single-precision float, which ends
    // near 3.4e38.
    const QByteArray refused[] = {
        "\x02Q,100,1.0,000,1000,50,5.0,1.0,0,0,0\r\n",       // 11 fields
        "\x02Q,100,1.0,000,1000,50,5.0,1.0,0,0,0,0,0\r\n",   // 13 fields
        stationLine("100", "1.0", "1000", "wet", "5.0", "1.0"),
        stationLine("100", "1.0", "1000", "50", "nan", "1.0"),
        stationLine("100", "1.0", "1e40", "50", "5.0", "1.0"),
        stationLine("north", "1.0", "1000", "50", "5.0", "1.0"),
        "\x02R,100,1.0,000,1000,50,5.0,1.0,0,0,0,0\r\n",
        "Q,100,1.0,000,1000,50,5.0,1.0,0,0,0,0\r\n",
        "VCP-RTD100,1,0,-4.0,C,00\r\n",
        "VCP-RTD200,1,0,-4.0,C\r\n",
        "VCP-RTD200,1,0,cold,C,00\r\n",
        "",
    };
    for (const QByteArray& line : refused)
        EXPECT_FALSE(clima.addClimaLine(line)) << line.toStdString();
    // Both checks are needed: a second sample with the same values would leave the texts equal,
    // but the signal would still give it away.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(texts(), before);

    clima.setIsUsingClimaProbe(false);
    EXPECT_FALSE(clima.addClimaLine(stationLine("100", "1.0", "1000", "50", "5.0", "1.0")))
        << "without the probe in use no line is weather";
}

TEST(ClimaLinesTest, TheStationLineGivesItsFieldsInPlace)
{
    const auto sample = ClimaLines::parseStationLine(stationLine("123", "4.56", "987.4", "67", "12.34", "-0.06"));
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->windDirection, 123);
    EXPECT_FLOAT_EQ(sample->windSpeed, 4.6f);
    EXPECT_EQ(sample->pressure, 987);
    EXPECT_EQ(sample->humidity, 67);
    EXPECT_FLOAT_EQ(sample->temperature, 12.3f);
    EXPECT_FLOAT_EQ(sample->dewPoint, -0.1f);
    EXPECT_FLOAT_EQ(ClimaLines::parseProbeLine(probeLine("-12.35")).value_or(0), -12.4f);
}

// The window keeps the samples of its last seconds and always the newest;
// a newest sample more than five seconds old empties the averages.
TEST_F(ClimaCase, TheServiceThreadDropsSamplesOutsideTheWindowAndStaleOnes)
{
    clima.setWindowClimaProbe(3);
    take(stationLine("0", "1.0", "1000", "10", "1.0", "0"));
    take(probeLine("-1.0"));
    at(1 * Second);
    take(stationLine("0", "3.0", "1000", "20", "3.0", "0"));
    take(probeLine("-3.0"));
    QSignalSpy climaChanges(&clima, &Clima::avgClimaEventChanged);
    QSignalSpy snowChanges(&clima, &Clima::avgSnowTemperatureChanged);

    // At 3 s the first sample is 3 s old and still counts, giving (1.0 + 3.0) / 2 = 2.0: the
    // window includes its edge.
    at(3 * Second);
    clima.processClima();
    EXPECT_EQ(texts().temperature, "2.0°C") << "the first sample is exactly as old as the window";
    EXPECT_EQ(climaChanges.count(), 0) << "nothing dropped, nothing announced";

    at(3 * Second + 50);
    clima.processClima();
    EXPECT_EQ(texts().temperature, "3.0°C");
    EXPECT_EQ(texts().humidity, "20%RU");
    EXPECT_EQ(texts().snow, "-3.0°C");
    EXPECT_EQ(climaChanges.count(), 1);
    EXPECT_EQ(snowChanges.count(), 1);

    // The sample of 1 s is now 5 s old, two more than the window allows, but as the newest it is
    // kept until the separate five-second limit is passed.
    at(6 * Second);
    clima.processClima();
    EXPECT_EQ(texts().temperature, "3.0°C") << "the newest stays, five seconds old";
    at(6 * Second + 50);
    clima.processClima();
    EXPECT_EQ(texts(), Texts()) << "no line for more than five seconds";
    EXPECT_EQ(climaChanges.count(), 2);
    EXPECT_EQ(snowChanges.count(), 2);

    // Taken at 6 s and 50 ticks, this sample is nearly 54 s old at the next processClima and would
    // be dropped if the probe were in use. The getters keep answering from it.
    take(stationLine("0", "1.0", "1000", "10", "7.0", "0"));
    clima.setIsUsingClimaProbe(false);
    at(60 * Second);
    clima.processClima();
    EXPECT_EQ(texts().temperature, "7.0°C") << "the service thread leaves the samples alone without the probe";
}

TEST_F(ClimaCase, TheClimaticBlockComesOneIntervalAfterTheAveragesAndThenAtEachInterval)
{
    // A turn brings a new line because averages without one for more than five seconds are
    // emptied, which would restart the schedule. Equal values keep the printed block predictable.
    const auto turn = [this](qint64 ticks) {
        at(ticks);
        take(stationLine("10", "2.5", "1001", "55", "-3.5", "-8.2"));
        clima.processClima();
    };
    clima.setRepeatitionTimeClima(60);
    // This turn starts the count and prints nothing; 59.5 s is still too early, and 60 s, the
    // interval itself, is enough.
    turn(0);
    EXPECT_TRUE(paper.lines().isEmpty());
    turn(59 * Second + Second / 2);
    EXPECT_TRUE(paper.lines().isEmpty());
    turn(60 * Second);
    const QStringList block = paper.lines();
    ASSERT_FALSE(block.isEmpty());
    EXPECT_EQ(block.first(), QStringLiteral("*** CLIMATIC DATA ***"));
    EXPECT_TRUE(block.value(1).startsWith(QStringLiteral("Date : "))) << block.value(1).toStdString();
    EXPECT_EQ(block.value(2), QStringLiteral("Hour : 10:01:00"));
    // No probe line was taken, so the block has no snow temperature, and the closing row follows
    // directly after these six values.
    EXPECT_EQ(block.mid(3, 6), QStringList({QStringLiteral("Air temp. =  -3.5°C"),
                                            QStringLiteral("Dew point =  -8.2°C"),
                                            QStringLiteral("Air speed =   2.5m/s"),
                                            QStringLiteral("Direction =    10°"),
                                            QStringLiteral("Humidity  =    55%RU"),
                                            QStringLiteral("Pressure  =   1001hPa")}));
    EXPECT_EQ(block.value(9), QStringLiteral("*************"));
    paper.save(QStringLiteral("climatic-block"));

    const auto blocks = [this] { return paper.lines().count(QStringLiteral("*** CLIMATIC DATA ***")); };
    clima.setIsPrintClimaEnabled(false);
    turn(90 * Second);
    EXPECT_EQ(blocks(), 1);
    turn(120 * Second);
    EXPECT_EQ(blocks(), 2) << "the finish printout's switch does not hold the block back";
    turn(180 * Second);
    EXPECT_EQ(blocks(), 3);

    clima.setRepeatitionTimeClima(0);
    turn(240 * Second);
    turn(300 * Second);
    EXPECT_EQ(blocks(), 3) << "no interval, no block";
    // An elapsed time is greater than -60 from the start, so without a check for the sign both of
    // these turns, one second apart, would print.
    clima.setRepeatitionTimeClima(-60);
    turn(301 * Second);
    turn(302 * Second);
    EXPECT_EQ(blocks(), 3) << "a negative interval is none, not a block at every turn";

    clima.setRepeatitionTimeClima(60);
    // The line of 302 s is 1 s old here, so averages exist. At 370 s it is 68 s old: they are
    // emptied, and although more than 60 s have passed since this turn, no block is due.
    at(303 * Second);
    clima.processClima();
    at(370 * Second);
    clima.processClima();
    EXPECT_EQ(blocks(), 3) << "the averages went stale: the schedule starts again with the next ones";
}

TEST_F(ClimaCase, AFinishPrintsTheWeatherItWasStoredWith)
{
    clima.setIsPrintClimaEnabled(true);
    // The station's current values differ from the record in every field, so a printout drawn from
    // the averages could not pass.
    take(stationLine("200", "9.9", "1020", "80", "30.0", "20.0"));
    const auto finish = [](uint channel, const QString& extra) {
        auto event = EntityPtr<Event>::create(QStringLiteral("finish"));
        event->setLogicalChannel(channel);
        event->setExtra(extra);
        return event;
    };
    const QString record = QStringLiteral(
        R"({"Info":"x","WindDirection":5,"WindSpeed":12.3,"Pressure":998,"Humidity":7,"Temperature":-12.5,)"
        R"("Dewpoint":-20,"SnowTemperature":-0.5})");

    clima.printClimaData(7, 1, Qiv3Enum::QSTOP, finish(Qiv3Enum::QSTOP, record));
    EXPECT_EQ(paper.text().toStdString(), "\n"
                                          "Air temp. = -12.5°C\n"
                                          "Snow temp =  -0.5°C\n"
                                          "Dew point = -20.0°C\n"
                                          "Air speed =  12.3m/s\n"
                                          "Direction =     5°\n"
                                          "Humidity  =     7%RU\n"
                                          "Pressure  =   998hPa\n")
        << "the recorded values, not the current averages";
    paper.save(QStringLiteral("climatic-finish"));

    paper.clear();
    // Each of these five calls lacks something the printing call above had: values in the record,
    // the finish channel, a bib with its event, the print switch, the probe. The paper is checked
    // once at the end, so a line from one of them fails the test.
    clima.printClimaData(7, 1, Qiv3Enum::QSTOP, finish(Qiv3Enum::QSTOP, QStringLiteral("{}")));
    clima.printClimaData(7, 1, 3, finish(3, record));
    clima.printClimaData(0, 1, Qiv3Enum::QSTOP, {});
    clima.setIsPrintClimaEnabled(false);
    clima.printClimaData(7, 1, Qiv3Enum::QSTOP, finish(Qiv3Enum::QSTOP, record));
    clima.setIsPrintClimaEnabled(true);
    clima.setIsUsingClimaProbe(false);
    clima.printClimaData(7, 1, Qiv3Enum::QSTOP, finish(Qiv3Enum::QSTOP, record));
    EXPECT_TRUE(paper.lines().isEmpty()) << paper.text().toStdString();
}

TEST(ClimaPrintoutTest, ALabelIsFittedToTenCharacters)
{
    // A label of eight characters gets two spaces, one of ten stays whole, and one of eleven keeps
    // nine plus a dot that marks the cut. The fixed width keeps the equals signs in one column.
    EXPECT_EQ(ClimaPrintout::padClimaLabel(QStringLiteral("Humidity")), QStringLiteral("Humidity  "));
    EXPECT_EQ(ClimaPrintout::padClimaLabel(QStringLiteral("Direction!")), QStringLiteral("Direction!"));
    EXPECT_EQ(ClimaPrintout::padClimaLabel(QStringLiteral("Temperatura")), QStringLiteral("Temperatu."));
    EXPECT_EQ(ClimaPrintout::padClimaLabel(QString()), QStringLiteral("          "));
}

// A record is read key by key: what is not a number in range is absent.
TEST(ClimaRecordTest, AnEventsRecordIsReadKeyByKey)
{
    // The return value tells whether the event has text, not whether that text is weather: a plain
    // note gives true with empty values.
    const auto read = [](const boost::optional<QString>& extra, ClimaValues& values) {
        auto event = EntityPtr<Event>::create(QStringLiteral("e"));
        event->setExtra(extra);
        return Clima::parseClimaData(event, values);
    };
    ClimaValues values;
    EXPECT_FALSE(Clima::parseClimaData({}, values));
    EXPECT_FALSE(read(boost::none, values));
    EXPECT_FALSE(read(QString(), values));
    EXPECT_TRUE(read(QStringLiteral("operator note"), values));
    EXPECT_TRUE(values.isEmpty());

    // 1e300 does not fit an int, 1e39 is a valid double but too large for a float, and "N" and
    // null are no numbers. A bad key is left out by itself, so 55 and -3.5 still arrive.
    ASSERT_TRUE(read(QStringLiteral(R"({"WindDirection":"N","Pressure":1e300,"Humidity":55,"Temperature":1e39,)"
                                    R"("Dewpoint":-3.5,"SnowTemperature":null})"),
                     values));
    EXPECT_FALSE(values.windDirection);
    EXPECT_FALSE(values.pressure);
    EXPECT_EQ(values.humidity, 55);
    EXPECT_FALSE(values.temperature);
    EXPECT_EQ(values.dewpoint, -3.5f);
    EXPECT_FALSE(values.snowTemperature);
    EXPECT_FALSE(values.windSpeed);
}

TEST_F(ClimaCase, TheSettingsAreApplicationSettingsAndTheProbeSetsTheLinesSpeed)
{
    // SetUp has just stored the probe switch; without clearing, the stored values checked below
    // might not be this station's own.
    QSettings().clear();
    Clima fresh;
    fresh.setOutputs(nullptr, &serial);
    EXPECT_FALSE(fresh.isPrintClimaEnabled());
    EXPECT_EQ(fresh.getRepeatitionTimeClima(), 0);
    EXPECT_FALSE(fresh.getIsUsingClimaProbe());
    EXPECT_EQ(fresh.getWindowClimaProbe(), 3);
    serial.setSerialSpeed(SerialEnum::SER_PCA, SerialEnum::SER_SPEED_9600);
    serial.setSerialSpeed(SerialEnum::SER_PCB, SerialEnum::SER_SPEED_2400);

    QSignalSpy printChanges(&fresh, &Clima::isPrintClimaEnabledChanged);
    QSignalSpy repeatChanges(&fresh, &Clima::repeatitionTimeClimaChanged);
    QSignalSpy probeChanges(&fresh, &Clima::isUsingClimaProbeChanged);
    QSignalSpy windowChanges(&fresh, &Clima::windowClimaProbeChanged);
    fresh.setIsPrintClimaEnabled(false);
    fresh.setWindowClimaProbe(3);
    EXPECT_EQ(printChanges.count() + windowChanges.count(), 0);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("WindowClimaProbe"))) << "an equal value writes nothing";

    fresh.setIsPrintClimaEnabled(true);
    fresh.setRepeatitionTimeClima(0x100000000LL + 45);
    fresh.setIsUsingClimaProbe(true);
    fresh.setWindowClimaProbe(5);
    EXPECT_EQ(printChanges.count() + repeatChanges.count() + probeChanges.count() + windowChanges.count(), 4);
    EXPECT_EQ(fresh.getRepeatitionTimeClima(), 45) << "the low 32 bits";
    EXPECT_EQ(serial.getSerialSpeed(SerialEnum::SER_PCA), SerialEnum::SER_SPEED_19200);
    EXPECT_EQ(serial.getSerialSpeed(SerialEnum::SER_PCB), SerialEnum::SER_SPEED_19200);

    const QSettings stored;
    EXPECT_EQ(stored.value(QStringLiteral("IsPrintClimaEnabled")).toBool(), true);
    EXPECT_EQ(stored.value(QStringLiteral("ClimaRepeatitionTime")).toInt(), 45);
    EXPECT_EQ(stored.value(QStringLiteral("IsUsingClimaProbe")).toBool(), true);
    EXPECT_EQ(stored.value(QStringLiteral("WindowClimaProbe")).toInt(), 5);

    Clima next;
    // loadSettings alone brings the four values back. This station has no outputs, so loading has
    // to work without serial lines.
    next.loadSettings();
    EXPECT_TRUE(next.isPrintClimaEnabled());
    EXPECT_EQ(next.getRepeatitionTimeClima(), 45);
    EXPECT_TRUE(next.getIsUsingClimaProbe());
    EXPECT_EQ(next.getWindowClimaProbe(), 5);
}

} // namespace
} // namespace ClimaTests
