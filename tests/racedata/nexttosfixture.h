#pragma once

#include "startinglistsfixture.h"

#include "events/eventslistmodelex.h"
#include "racedata/nexttoslistmodelex.h"

#include <QElapsedTimer>

#include <map>
#include <memory>
#include <string>

namespace Kx::Qiv3::Test {

using NextToPtr = UI::NextTosListModelEx::NextToPtr;

// A single-start race (or another configuration) with its events model and
// its next-to lists, computed by their job; the events are rows of the race
// file.
class NextTosRaceTest : public StartingListsRaceTest
{
protected:
    void SetUp() override
    {
        StartingListsRaceTest::SetUp();
        openLists();
    }

    void TearDown() override
    {
        closeLists();
        StartingListsRaceTest::TearDown();
    }

    // The race replaced by one of that configuration.
    void reopenAs(const QString& configuration)
    {
        closeLists();
        running.reset();
        race = storeRace(configuration);
        running = openRace(race);
        openLists();
    }

    void openLists()
    {
        running->setEventsModel(std::make_unique<UI::EventsListModelEx>(running.get()));
        nextTos = std::make_unique<UI::NextTosListModelEx>(running.get());
    }

    void closeLists()
    {
        if (!nextTos)
            return;
        nextTos->stopCalcLists();
        nextTos.reset();
    }

    // A passage of the bib on the channel (0 start, laps, 65535 finish).
    void storePassage(qint64 bib, qint64 run, qint64 channel, qint64 ticks, qint64 extraFlags = 0) const
    {
        const qint64 kind = channel == 0 ? EventFlags::START_BIT_FLAG
                            : channel == UI::NextTosListModelEx::StopChannel ? EventFlags::STOP_BIT_FLAG
                                                                              : EventFlags::LAP_BIT_FLAG;
        storeStart(bib, run, kind | extraFlags, ticks, channel);
    }

    // Serves the model's thread until the lists are computed.
    bool settle() const
    {
        QElapsedTimer timer;
        timer.start();
        while (!nextTos->isListsReady() && timer.elapsed() < 20000)
            UI::Utils::processEvents(2, 0);
        serveQueued();
        return nextTos->isListsReady();
    }

    // Recomputes the lists as a change of the events does, and waits.
    bool recompute() const
    {
        running->eventsModel()->refresh();
        nextTos->refresh();
        return settle();
    }

    static int role(const char* name) { return UI::NextTosListModelEx::roleOf(name); }

    // The lists the views show, by channel in RowIndex order:
    // "1:5*,7 65535:5,7" (* completed, F a forerunner).
    std::string lists(bool withCompleted = true) const
    {
        std::map<qint64, std::map<qint64, QString>> byChannel;
        for (int row = 0; row < nextTos->rowCount(); ++row) {
            const QModelIndex index = nextTos->index(row);
            const qint64 flag = index.data(role("Flag")).toLongLong();
            QString bib = index.data(role("BibNumber")).toString();
            if (flag & EventFlags::FORERUNNER_FLAG)
                bib.prepend(QLatin1Char('F'));
            if (flag & UI::NextTosListModelEx::CompletedFlag) {
                if (!withCompleted)
                    continue;
                bib.append(QLatin1Char('*'));
            }
            byChannel[index.data(role("LogicalChannel")).toLongLong()][index.data(role("RowIndex")).toLongLong()] =
                bib;
        }
        QStringList channels;
        for (const auto& [channel, bibs] : byChannel) {
            QStringList shown;
            for (const auto& entry : bibs)
                shown << entry.second;
            channels << QStringLiteral("%1:%2").arg(channel).arg(shown.join(QLatin1Char(',')));
        }
        return channels.join(QLatin1Char(' ')).toStdString();
    }

    // The stored rows as "channel/RowIndex/bib", by channel and RowIndex.
    std::string storedRows() const
    {
        QSqlQuery query = exec(QStringLiteral("SELECT LogicalChannel, RowIndex, BibNumber FROM NextTos "
                                              "ORDER BY LogicalChannel, RowIndex"));
        QStringList rows;
        while (query.next())
            rows << QStringLiteral("%1/%2/%3").arg(query.value(0).toString(), query.value(1).toString(),
                                                   query.value(2).toString());
        return rows.join(QLatin1Char(' ')).toStdString();
    }

    // A row as the computation makes one.
    NextToPtr newRow(qint64 bib, qint64 channel, const boost::optional<qint64>& ticks, qint64 flag = 0,
                     qint64 run = 1) const
    {
        auto row = NextToPtr::create(QVariant(newKey()));
        row->setidRace(race);
        row->setBibNumber(bib);
        row->setRun(run);
        row->setLogicalChannel(channel);
        row->setFlag(flag);
        row->setTicks(ticks);
        return row;
    }

    std::unique_ptr<UI::NextTosListModelEx> nextTos;
};

} // namespace Kx::Qiv3::Test
