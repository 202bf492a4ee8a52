#pragma once

#include "../events/eventsfixture.h"
#include "../racedata/groupsfixture.h"
#include "testsupport.h"

#include "core/eventflags.h"
#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"
#include "events/timingprogram.h"
#include "events/timingprogramregistry.h"
#include "racedata/groupslistmodelex.h"
#include "serial/modem.h"
#include "serial/serial.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QStringList>

#include <memory>
#include <string>

namespace Kx::Qiv3::Test::SerialEventOutput {

using namespace EventFlags;

constexpr qint64 Start = START_BIT_FLAG;
constexpr qint64 Lap = LAP_BIT_FLAG;
constexpr qint64 Stop = STOP_BIT_FLAG;

// 10:23:45.6789 on 10 December 2026, in 50 kHz ticks from 1970.
constexpr qint64 TicksPerSecond = 50000;
constexpr qint64 TicksPerDay = 86400 * TicksPerSecond;
constexpr qint64 RaceDay = 20797 * TicksPerDay;
constexpr qint64 StopTicks = RaceDay + (10 * 3600 + 23 * 60 + 45) * TicksPerSecond + 33945;

// The serial lines as the event output leaves them: the records handed to
// the lines, each with the mask it was written to.
class RecordSerial : public UI::Serial
{
public:
    using UI::Serial::Serial;

    struct Written
    {
        uint mask = 0;
        QByteArray record;
    };
    // A copy of its own: the group-start task appends from the pool while
    // the test reads.
    QVector<Written> written() const
    {
        QMutexLocker lock(&m_mutex);
        return QVector<Written>(m_written.cbegin(), m_written.cend());
    }

protected:
    void sendEventRecord(uint mask, const QByteArray& record) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_written.append({mask, record});
        }
        UI::Serial::sendEventRecord(mask, record);
    }

private:
    mutable QMutex m_mutex;
    QVector<Written> m_written;
};

// One event record read back: the fields of its fixed layout.
struct ReadRecord
{
    char program = 0;
    uint number = 0;
    uint bib = 0;
    uint group = 0;
    uint run = 0;
    QByteArray code;
    uint channel = 0;
    char kind = 0;
    QByteArray payload;
};

inline ReadRecord readRecord(const QByteArray& record, bool extended)
{
    ReadRecord read;
    const int channelWidth = extended ? 5 : 3;
    read.program = record.at(4);
    read.number = record.mid(6, 6).toUInt();
    read.bib = record.mid(12, 5).toUInt();
    read.group = record.mid(17, 3).toUInt();
    read.run = record.mid(20, 3).toUInt();
    read.code = record.mid(23, 3);
    read.channel = record.mid(26, channelWidth).toUInt();
    read.kind = record.at(26 + channelWidth);
    read.payload = record.mid(27 + channelWidth, 18);
    return read;
}

// A race file with one race opened as the program's race, its events model
// and groups, a modem, and the serial lines attached to it; the bytes the
// lines hand to the clients are caught.
class EventOutputTest : public EventsRaceTest
{
protected:
    void SetUp() override
    {
        EventsRaceTest::SetUp();
        UI::Serial::setServerAddress({QHostAddress(QHostAddress::LocalHost), 0});
        serial.init();
        serial.setOutputProtocol(SerialEnum::CORVANTIS_QIV2_PROTOCOL);
        race->setEventsModel(std::make_unique<UI::EventsListModelEx>(race.data()));
        groupsModelOf(*race);
        race->setModem(std::make_unique<UI::Modem>());
        serial.setRunningRace(race.data());
        spy = std::make_unique<QSignalSpy>(&serial, &UI::Serial::sendSocketData);
    }

    void TearDown() override
    {
        client.reset();
        spy.reset();
        serial.setRunningRace(nullptr);
        EventsRaceTest::TearDown();
    }

    void useProgram(int programType)
    {
        race->setProgramType(programType);
        race->setProgram(UI::TimingProgramRegistry::create(programType, *race));
    }

    UI::Modem& modem() { return *qobject_cast<UI::Modem*>(race->modem()); }

    // An event stored in the race's list.
    EventPtr add(qlonglong bib, qlonglong run, qlonglong channel, qint64 flag,
                 const boost::optional<qint64>& ticks = StopTicks, qlonglong physical = 3)
    {
        EventPtr event = rawEvent(flag, channel, ticks);
        event->setBibNumber(bib);
        event->setRun(run);
        event->setPhysicalChannel(physical);
        return store(event);
    }
    EventPtr store(const EventPtr& event)
    {
        event->setidRace(raceEntity);
        return race->eventsModel()->add(event);
    }

    // The bytes the clients got so far, one block per record.
    QList<QByteArray> sent() const
    {
        QList<QByteArray> blocks;
        for (const QList<QVariant>& arguments : *spy)
            blocks.append(arguments.at(0).toByteArray());
        return blocks;
    }
    // The records the clients got, as "kind bib/group/channel".
    std::string summary(bool extended = false) const
    {
        QStringList parts;
        for (const QByteArray& block : sent()) {
            const ReadRecord read = readRecord(block, extended);
            parts.append(QStringLiteral("%1 %2/%3/%4").arg(QLatin1Char(read.kind)).arg(read.bib).arg(read.group)
                             .arg(read.channel));
        }
        return parts.join(QStringLiteral(", ")).toStdString();
    }
    void clearSent() { spy->clear(); }

    // A client on 127.0.0.1 of the lines' server, as a receiver of line A.
    void connectClient()
    {
        client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, serial.serverPort());
        ASSERT_TRUE(client->waitForConnected(WaitMs));
        ASSERT_TRUE(serveUntil([this] { return serial.clientCount() == 1; }, WaitMs));
    }
    // The records the lines sent, once the client has read the same bytes.
    QList<QByteArray> readByClient()
    {
        QByteArray expected;
        for (const QByteArray& block : sent())
            expected += block;
        EXPECT_TRUE(serveUntil(
            [&] {
                clientBytes += client->readAll();
                return clientBytes.size() >= expected.size();
            },
            WaitMs));
        EXPECT_EQ(clientBytes, expected);
        clientBytes.clear();
        return sent();
    }
    std::unique_ptr<QTcpSocket> client;
    QByteArray clientBytes;

    RecordSerial serial;
    std::unique_ptr<QSignalSpy> spy;
};

} // namespace Kx::Qiv3::Test::SerialEventOutput
