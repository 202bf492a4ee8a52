#pragma once

#include "athletesfixture.h"

#include "biz/startinglistsbiz.h"
#include "core/eventflags.h"
#include "core/entities/startinglist.h"
#include "racedata/startinglistslistmodelex.h"

#include <QDateTime>

#include <boost/optional.hpp>

#include <memory>

namespace Kx::Qiv3::Test {

using EntryPtr = Entities::EntityPtr<Entities::StartingList>;
using UI::StartingListsListModelEx;

// One entry of a starting list as a test stores it; unset fields stay empty.
struct Entry
{
    boost::optional<qint64> bib;
    boost::optional<qint64> run = qint64(1);
    boost::optional<qint64> rowIndex = boost::none;
    boost::optional<qint64> heat = boost::none;
    boost::optional<qint64> lane = boost::none;
    boost::optional<QDateTime> startTime = boost::none;
    boost::optional<qint64> aux = boost::none;
    boost::optional<qint64> reference = boost::none;
    // Seconds after the reference's start (pursuit runs).
    boost::optional<int> gapSeconds = boost::none;
};

// The single-start race of AthletesRaceTest with its starting lists: the
// entries are stored in the race file, the starts are events of the race,
// and the two models are made as the race makes them.
class StartingListsRaceTest : public AthletesRaceTest
{
protected:
    static constexpr qint64 Second = 50000;

    void TearDown() override
    {
        all.reset();
        next.reset();
        AthletesRaceTest::TearDown();
    }

    // "StartingListModel": every entry of the race.
    StartingListsListModelEx& openAll()
    {
        all = std::make_unique<StartingListsListModelEx>(running.get(), false);
        return *all;
    }

    // "NextStartingListModel" of a run, or of every run (PC-online).
    StartingListsListModelEx& openNext(const boost::optional<uint>& run = 1u)
    {
        next = run ? std::make_unique<StartingListsListModelEx>(running.get(), *run, true)
                   : std::make_unique<StartingListsListModelEx>(running.get(), true);
        return *next;
    }

    EntryPtr newEntry(const Entry& fields) const
    {
        auto entry = EntryPtr::create(QVariant(newKey()));
        entry->setBibNumber(fields.bib);
        entry->setRun(fields.run);
        entry->setRowIndex(fields.rowIndex);
        entry->setHeat(fields.heat);
        entry->setLane(fields.lane);
        entry->setStartTime(fields.startTime);
        entry->setAux(fields.aux);
        entry->setReference(fields.reference);
        if (fields.gapSeconds)
            entry->setGap(QDateTime(QDate(1970, 1, 1), QTime(0, 0).addSecs(*fields.gapSeconds)));
        entry->setidRace(race);
        return entry;
    }

    // Stored past the models, as an earlier session left it; its key.
    QString storeEntry(const Entry& fields) const
    {
        const EntryPtr entry = newEntry(fields);
        Biz::StartingListsBiz().add(entry);
        return entry->Key();
    }

    // An event of the race on the start channel, valid unless the flag
    // says otherwise.
    void storeStart(qint64 bib, qint64 run, qint64 flag = EventFlags::START_BIT_FLAG, qint64 ticks = 0,
                    qint64 logicalChannel = 0) const
    {
        exec(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                            "LogicalChannel, Flag, LastModifiedDate) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, 0)"),
             {newKey(), race->idRace(), ++m_eventRow, bib, run, ticks, logicalChannel, flag});
    }

    // Lets the model's thread take the changes other threads queued for
    // its views.
    static void serveQueued()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // The bibs of the model's rows as the views read them, joined by ","
    // ("-" for an entry without bib).
    static std::string bibs(const StartingListsListModelEx& model)
    {
        static const int bibRole = StartingListsListModelEx::roleOf("BibNumber");
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariant bib = model.data(model.index(row), bibRole);
            shown << (bib.isValid() ? bib.toString() : QStringLiteral("-"));
        }
        return shown.join(QLatin1Char(',')).toStdString();
    }

    // The race's stored entries, one "|"-joined row per entry ("NULL" for
    // a NULL column), in the order of the columns given.
    std::string storedEntries(const QString& columns = QStringLiteral("BibNumber, Run, RowIndex"),
                              const QString& order = QStringLiteral("Run, RowIndex, BibNumber")) const
    {
        QSqlQuery query = exec(QStringLiteral("SELECT %1 FROM StartingLists WHERE idRace = ? ORDER BY %2")
                                   .arg(columns, order),
                               {race->idRace()});
        QStringList rows;
        while (query.next())
            rows << joinedRow(query);
        return rows.join(QLatin1Char(' ')).toStdString();
    }

    std::unique_ptr<StartingListsListModelEx> all;
    std::unique_ptr<StartingListsListModelEx> next;

private:
    mutable qint64 m_eventRow = 0;
};

} // namespace Kx::Qiv3::Test
