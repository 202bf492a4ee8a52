/*
 * Provides a base class for tests of race data that fills Events, Groups and GroupBibs by plain
 * SQL, without going through the data access objects. SetUp makes the race that addEvent and
 * addGroup fall back on when they get no valid race key; newRace supplies further ones. The
 * helpers that insert rows return the new key, so a group made by addGroup can be handed to
 * addRange for more ranges.
 */
#pragma once

#include "dalfixture.h"

#include "core/entities/race.h"

#include <QDateTime>

#include <boost/optional/optional_io.hpp>
#include <QPair>
#include <QVector>

namespace Kx::Qiv3::Test {

// Event flag bits the queries look at.
enum TestFlag : qlonglong {
    // Single bits, to be combined with |: Annulled | Keyboard is 96.
    Annulled = 32,
    Keyboard = 64,
    NotStarted = 128,
    Skipped = 32768,
    Forerunner = 524288,
    UsedForerunner = 1048576,
};

enum TestChannel : qlonglong { Start = 0, Stop = 65535, Aux = 65534 };

// A race of its own beside the fixture's parent rows, with rows written
// straight into its tables, so that each case states the few rows it needs.
class RaceDataTest : public DataAccessTest
{
protected:
    void SetUp() override
    {
        DataAccessTest::SetUp();
        m_race = newKey();
        insertRace(m_race.toString());
    }

    const QVariant& race() const { return m_race; }

    QVariant newRace() const
    {
        const QVariant idRace = newKey();
        insertRace(idRace.toString());
        return idRace;
    }

    static EntityPtr<Entities::Race> raceNamed(const QVariant& idRace)
    {
        return QSharedPointer<Entities::Race>::create(idRace);
    }

    // The defaults let a case give bib, run and channel alone.
    struct EventRow {
        qlonglong bib;
        qlonglong run;
        qlonglong channel;
        qlonglong flag = 0;
        qlonglong ticks = 0;
    };

    // Rows are numbered in the order added.
    QVariant addEvent(const EventRow& row, const QVariant& idRace = QVariant())
    {
        const QVariant idEvent = newKey();
        // The row index rises before it is used, so the first event of a test gets 101. The
        // counter is shared by the races of a test, so a second race does not start again.
        exec(QStringLiteral("INSERT INTO Events (idEvent, idRace, RowIndex, BibNumber, Run, Ticks, PhysicalChannel, "
                            "LogicalChannel, Flag) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?)"),
             {idEvent, idRace.isValid() ? idRace : m_race, ++m_rowIndex, row.bib, row.run, row.ticks, row.channel,
              row.flag});
        return idEvent;
    }

    using BibRange = QPair<qlonglong, qlonglong>;

    QVariant addGroup(qlonglong run, qlonglong groupIndex, const QVector<BibRange>& ranges = {},
                      const QVariant& idRace = QVariant())
    {
        const QVariant idGroup = newKey();
        exec(QStringLiteral("INSERT INTO Groups (idGroup, idRace, Run, GroupIndex, GroupName) VALUES (?, ?, ?, ?, ?)"),
             {idGroup, idRace.isValid() ? idRace : m_race, run, groupIndex,
              QStringLiteral("G%1-%2").arg(run).arg(groupIndex)});
        // The group's row has to be there first, since the ranges refer to it by key.
        for (const BibRange& range : ranges)
            addRange(idGroup, range);
        return idGroup;
    }

    static QVariant addRange(const QVariant& idGroup, const BibRange& range)
    {
        const QVariant idGroupBib = newKey();
        exec(QStringLiteral("INSERT INTO GroupBibs (idGroupBib, idGroup, BibFrom, BibTo) VALUES (?, ?, ?, ?)"),
             {idGroupBib, idGroup, range.first, range.second});
        return idGroupBib;
    }

private:
    QVariant m_race;
    qlonglong m_rowIndex = 100;
};

} // namespace Kx::Qiv3::Test
