// Event records, result lines of the ALGE 8001 timer and lane heat lines
// sent to the serial input by a client on 127.0.0.1, read back from the
// race file.
#include "serialpathfinderfixture.h"

#include "core/datetime.h"
#include "core/serialenum.h"
#include "core/swenum.h"
#include "events/weathersource.h"
#include "serial/swimmingheatline.h"

namespace Kx::Qiv3::Test::SerialEventOutput {
namespace {

constexpr qint64 Hour = 3600 * TicksPerSecond;
constexpr qint64 Minute = 60 * TicksPerSecond;

// The record after its lead byte: header with the kind, then the fields.
QByteArray record(char kind, const char* bib, const char* logicalChannel, const char* run, const char* time,
                  const char* last)
{
    return QByteArray("R ") + kind + bib + logicalChannel + "003" + run + time + last;
}

class SerialInputRecordsTest : public SerialPathFinderTest
{
protected:
    // Bib, run, channel, physical channel, time and the flags that tell
    // the kind of event, per stored event in row order.
    std::string storedEvents() const
    {
        return sqlite3(path(), QStringLiteral("SELECT BibNumber||','||Run||','||LogicalChannel||','||"
                                              "PhysicalChannel||','||Ticks||','||(Flag & 1023) FROM Events "
                                              "ORDER BY RowIndex"));
    }
    static std::string row(int bib, int run, int channel, int physical, qint64 ticks, qint64 flags)
    {
        return QStringLiteral("%1,%2,%3,%4,%5,%6")
            .arg(bib)
            .arg(run)
            .arg(channel)
            .arg(physical)
            .arg(ticks)
            .arg(flags)
            .toStdString();
    }
    static std::string rows(std::initializer_list<std::string> lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += (text.empty() ? "" : "\n") + line;
        return text;
    }
};

TEST_F(SerialInputRecordsTest, EventRecordsAreStoredAndTheirErrorsAnswered)
{
    const qint64 day = UI::DateTime::dateToTicks(12, 12, 2026);
    const qint64 start = day + 10 * Hour + 23 * Minute + 45 * TicksPerSecond;
    // The error replies of a record carry no channel character and no
    // record number.
    const QByteArray fieldError = errorReply('\0', "000", '2');
    const struct
    {
        const char* name;
        QByteArray bytes;
        QByteArray reply;
    } rows_[] = {
        {"start", "\x17" + record('0', "00012", "000", "001", "1023450000", "12122026"), {}},
        {"finish_not_arrived", "\x17" + record('A', "00012", "255", "001", "1023500000", "12122026"), {}},
        {"row_1_changed_by_its_number", "\x1B" + QByteArray("R 0000001") + "00012000003001" + "1023460000" + "12122026",
         {}},
        {"bib_with_a_letter", "\x17R 00001x", fieldError},
        {"run_999", "\x17" + record('0', "00020", "000", "999", "1023450000", "12122026"), {}},
        {"no_such_date", "\x17" + record('0', "00021", "000", "001", "1023450000", "31022026"), {}},
        {"no_time_of_day", "\x17" + record('0', "00022", "000", "001", "2599000000", "12122026"), {}},
    };
    for (const auto& row_ : rows_) {
        SCOPED_TRACE(row_.name);
        send(row_.bytes);
        if (!row_.reply.isEmpty()) {
            EXPECT_EQ(replyUntil(row_.reply), row_.reply);
        }
    }
    requestsBeforeMarker();
    const qint64 pc = Qiv3Enum::QPC_CODE;
    EXPECT_EQ(storedEvents(),
              rows({row(12, 1, 0, int(pc), start + TicksPerSecond, Start),
                    row(12, 1, 65535, int(pc), start + 5 * TicksPerSecond, Stop | NA_FLAG)}));
}

// The modem's text message leaves its record at the head of line 7, where
// it is stored as an event of the text-message channel.
TEST_F(SerialInputRecordsTest, ATextMessagesRecordIsStoredAsItsEvent)
{
    const qint64 day = UI::DateTime::dateToTicks(12, 12, 2026);
    ASSERT_TRUE(serial.putTextMessageRecord(record('0', "00013", "000", "001", "1023470000", "12122026") + '\0',
                                            false));
    serial.inputQueues().notifyInput(SerialEnum::SER_VIRTUAL);
    EXPECT_TRUE(serveUntil([this] { return race->eventsModel()->rowCount() == 1; }, WaitMs));
    EXPECT_EQ(storedEvents(), row(13, 1, 0, Qiv3Enum::QSMS_CODE, day + 10 * Hour + 23 * Minute + 47 * TicksPerSecond,
                                  Start));
    EXPECT_TRUE(serial.isInputEmpty(SerialEnum::SER_VIRTUAL));
}

TEST_F(SerialInputRecordsTest, Alge8001LinesAreStoredAndOthersDropped)
{
    serial.setOutputProtocol(SerialEnum::ALGE_8001_PROTOCOL);
    const qint64 today = UI::DateTime::getDate();
    send("SST   14 c1  10:23:48.1200 00"  // finish of 14
         "SST   15 c1  10:23:48.1200 01"  // wrong end
         "SST   16 xx  10:23:48.1200 00"  // no channel
         "SST   17  C3 10:23:49.0000 00"); // lap 2, the channel upper-cased
    requestsBeforeMarker();
    const qint64 pc = Qiv3Enum::QPC_CODE;
    EXPECT_EQ(storedEvents(),
              rows({row(14, 1, 65535, int(pc), today + 10 * Hour + 23 * Minute + 48 * TicksPerSecond + 6000, Stop),
                    row(17, 1, 2, int(pc), today + 10 * Hour + 23 * Minute + 49 * TicksPerSecond, Lap)}));
}

// A stray 'S', a line cut short or a timer that stops mid-line loses
// neither the next line nor the next command.
TEST_F(SerialInputRecordsTest, Alge8001LinesCutShortDoNotSwallowWhatFollows)
{
    serial.setOutputProtocol(SerialEnum::ALGE_8001_PROTOCOL);
    const qint64 finish = UI::DateTime::getDate() + 10 * Hour + 23 * Minute + 48 * TicksPerSecond;
    const QByteArray finishOf20 = "SST   20 c1  10:23:48.0000 00";
    send("S" + finishOf20);        // a stray lead
    send("SST  2" "SST   21 c1  10:23:48.0000 00"); // a bib cut short
    send("SST   2");               // then nothing until the timer gives up
    serveUntil([] { return false; }, 1500);
    send("SST   22 c1  10:23:48.0000 00");
    requestsBeforeMarker();
    const int pc = int(Qiv3Enum::QPC_CODE);
    EXPECT_EQ(storedEvents(), rows({row(20, 1, 65535, pc, finish, Stop), row(21, 1, 65535, pc, finish, Stop),
                                    row(22, 1, 65535, pc, finish, Stop)}));
    // A stray lead right before a command: the command is still read.
    send("S");
    const QVector<SerialRequestPtr> none = requestsBeforeMarker();
    EXPECT_TRUE(none.isEmpty());
}

// A weather station that keeps the lines it is handed.
class RecordingWeatherSource : public UI::WeatherSource
{
public:
    void setRunningRace(UI::RunningRace*) override {}
    bool getIsUsingClimaProbe() const override { return true; }
    void setClimaData(Entities::EntityPtr<Entities::Event>&) const override {}
    bool getEventClimaData(uint, uint, uint, UI::ClimaValues&) const override { return false; }
    void printClimaData(uint, uint, uint, const Entities::EntityPtr<Entities::Event>&) override {}
    bool addClimaLine(const QByteArray& line) override
    {
        QMutexLocker lock(&mutex);
        lines.append(line);
        return true;
    }
    QList<QByteArray> taken()
    {
        QMutexLocker lock(&mutex);
        return lines;
    }

private:
    QMutex mutex;
    QList<QByteArray> lines;
};

// While the probe is in use a stray byte on the line is skipped: the
// station's line right behind it is taken at once.
TEST_F(SerialInputRecordsTest, AStrayByteDoesNotHoldUpTheWeatherStationsLine)
{
    RecordingWeatherSource station;
    race->setClima(&station);
    const QByteArray stationLine = "\x02Q,1,2,3,4,5,6,7,8,9,10,11\r\n";
    const QByteArray probeLine = "VCP-RTD200,1,2,3,4,5\r\n";
    send("x" + stationLine + "\x7f" + probeLine);
    EXPECT_TRUE(serveUntil([&] { return station.taken().size() == 2; }, WaitMs));
    EXPECT_EQ(station.taken(), QList<QByteArray>({stationLine, probeLine}));
    race->setClima(nullptr);
}

// A heat line that does not fit or is broken is answered with code '1'
// and the next command is read.
TEST_F(SerialInputRecordsTest, HeatLinesLongerThanTheBufferOrBrokenAreRefused)
{
    race->setProgramType(UI::RunningRace::SwimmingProgram);
    const QByteArray refused = errorReply(' ', "000", '1');
    send("\x18" + QByteArray(300, '7') + "\r");
    EXPECT_EQ(replyUntil(refused), refused);
    send("\x18" "12,3,4\x01" "5\r");
    EXPECT_EQ(replyUntil(refused), refused);
    EXPECT_TRUE(requestsBeforeMarker().isEmpty());
}

TEST(SwimmingHeatLine, FieldsAndLimits)
{
    const struct
    {
        const char* line;
        bool valid;
    } rows[] = {
        {"12,3,4,F,M,L,101,102,0,0,0,0,0,0,0,0", true},
        {"12,3,4,F,M,L,0,0,0,0,0,0,0,0,0,0", false},
        {"12,200,4,F,M,L,101,0,0,0,0,0,0,0,0,0", false},
        {"1000,3,4,F,M,L,101,0,0,0,0,0,0,0,0,0", false},
        {"12,3,61441,F,M,L,101,0,0,0,0,0,0,0,0,0", false},
        {"12,3,4,F,M,L,30000,0,0,0,0,0,0,0,0,0", false},
        {"12,3,4,F,M,L,101,0,0,0,0,0,0,0,0", false},
        {"12,3,4,F,M,L,10x,0,0,0,0,0,0,0,0,0", false},
        {"0,3,4,F,M,L,101,0,0,0,0,0,0,0,0,0", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(bool(UI::SwimmingHeatLine::parse(row.line)), row.valid);
    }
    const boost::optional<UI::ReceivedHeat> heat = UI::SwimmingHeatLine::parse("12,3,4,F,M,L,101,102,0,0,0,0,0,0,0,0");
    ASSERT_TRUE(heat);
    EXPECT_EQ(heat->raceNumber, 12U);
    EXPECT_EQ(heat->heat, 3U);
    EXPECT_EQ(heat->totalLaps, 4U);
    EXPECT_EQ(heat->event, int(SWEnum::EVENT_FINALI));
    EXPECT_EQ(heat->sex, int(SWEnum::SEX_MASCHI));
    EXPECT_EQ(heat->style, int(SWEnum::STYLE_LIBERO));
    EXPECT_EQ(heat->bibs[0], 101U);
    EXPECT_EQ(heat->bibs[1], 102U);
    EXPECT_EQ(heat->bibs[2], 0U);
}

} // namespace
} // namespace Kx::Qiv3::Test::SerialEventOutput
