// The next-to lists: the entry expected next on a channel, and the place of
// a new entry.

#include "racedatafixture.h"

#include "core/entities/nextto.h"
#include "dal/nexttosdal.h"

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

using Optional = boost::optional<qint64>;

// Entries are stored in two ways: add() writes a row with exactly the index, flag and ticks it is
// given, for the tests of lookups, while place() lets setRowIndex find the index, for the tests of
// the order.
class NextTos : public RaceDataTest
{
protected:
    // Filled by position, so the order of the fields counts. A flag of none is stored as NULL, and
    // the lookups below do not find such an entry, so the default has to be 0.
    struct Entry {
        qlonglong bib;
        qlonglong channel;
        qlonglong rowIndex;
        Optional ticks = boost::none;
        Optional flag = qint64(0);
        qlonglong run = 1;
    };

    void add(const Entry& entry, const QVariant& idRace = QVariant())
    {
        const auto toSql = [](const Optional& value) { return value ? QVariant(qlonglong(*value)) : QVariant(); };
        exec("INSERT INTO NextTos (idNextTo, idRace, RowIndex, BibNumber, Run, LogicalChannel, Flag, Ticks) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {newKey(), idRace.isValid() ? idRace : race(), entry.rowIndex, entry.bib, entry.run, entry.channel,
              toSql(entry.flag), toSql(entry.ticks)});
    }

    // The bibs of a channel's list by row index, as "bib@index".
    QStringList listOf(qlonglong channel)
    {
        QStringList entries;
        QSqlQuery query = exec("SELECT BibNumber, RowIndex FROM NextTos WHERE idRace = ? AND LogicalChannel = ? "
                               "ORDER BY RowIndex, BibNumber",
                               {race(), channel});
        while (query.next())
            entries.append(QStringLiteral("%1@%2").arg(query.value(0).toLongLong()).arg(query.value(1).toLongLong()));
        return entries;
    }

    EntityPtr<Entities::NextTo> newEntry(qlonglong bib, qlonglong channel, const Optional& ticks)
    {
        auto entry = QSharedPointer<Entities::NextTo>::create(newKey());
        entry->setBibNumber(bib);
        entry->setLogicalChannel(channel);
        entry->setRun(1);
        entry->setFlag(0);
        entry->setTicks(ticks);
        entry->setidRace(raceNamed(race()));
        return entry;
    }

    // Places a new entry and stores it, as the caller of setRowIndex does.
    qint64 place(qlonglong bib, qlonglong channel, const Optional& ticks)
    {
        auto entry = newEntry(bib, channel, ticks);
        // Moves the later entries of the channel down in the database and writes the index into
        // the new entry, but does not store that entry. It has to come before add(), which saves
        // the index.
        const qint64 rowIndex = m_nextTos.setRowIndex(race(), entry);
        EXPECT_EQ(entry->RowIndex(), rowIndex);
        m_nextTos.add(entry);
        return rowIndex;
    }

    QString nextTo(const boost::optional<int>& channel, bool onlyTimingChannels, const boost::optional<int>& bib,
                   const boost::optional<bool>& forward, const QVariant& idRace = QVariant())
    {
        const auto entry =
            m_nextTos.getNextTo(idRace.isValid() ? idRace : race(), channel, onlyTimingChannels, bib, forward);
        return entry ? QStringLiteral("%1@%2/%3").arg(entry->BibNumber()).arg(entry->LogicalChannel())
                           .arg(entry->RowIndex())
                     : QStringLiteral("none");
    }

    Dal_QxORM::NextTosDal m_nextTos;
};

} // namespace

TEST_F(NextTos, NewEntriesGoInOrderOfTicksThenBib)
{
    EXPECT_EQ(place(1, 1, 100), 0) << "an empty list";
    place(2, 1, 200);
    place(3, 1, 300);
    // A row that must stay at 0 on channel 2. Placing bib 5 at 0 below moves the whole list of
    // channel 1, and a move that ignored the channel would take this row along.
    add({9, 2, 0, 250});
    EXPECT_EQ(listOf(1), (QStringList{"1@0", "2@1", "3@2"}));

    // 250 lies after the 200 at index 1 and before the 300 at index 2, so the entry takes 2 and
    // bib 3 moves to 3.
    EXPECT_EQ(place(4, 1, 250), 2);
    EXPECT_EQ(listOf(1), (QStringList{"1@0", "2@1", "4@2", "3@3"}));
    EXPECT_EQ(place(5, 1, 50), 0);
    EXPECT_EQ(listOf(1), (QStringList{"5@0", "1@1", "2@2", "4@3", "3@4"}));
    EXPECT_EQ(place(6, 1, boost::none), 5) << "without ticks: last";
    EXPECT_EQ(listOf(2), QStringList{"9@0"}) << "other channels keep their places";
}

TEST_F(NextTos, EqualTicksGoByBib)
{
    place(3, 1, 200);
    place(8, 1, 200);
    // The bib breaks the tie, not the order of arrival, which would have put bib 5 at index 2.
    EXPECT_EQ(place(5, 1, 200), 1);
    EXPECT_EQ(listOf(1), (QStringList{"3@0", "5@1", "8@2"}));
}

TEST_F(NextTos, EntriesWithoutTicksOnlyMoveDown)
{
    place(1, 1, boost::none);
    // Bib 1 has to give up index 0 although its bib is lower: bibs are compared between equal
    // ticks, not against missing ones.
    EXPECT_EQ(place(2, 1, 100), 0) << "an entry without ticks never comes before a timed one";
    EXPECT_EQ(listOf(1), (QStringList{"2@0", "1@1"}));
}

TEST_F(NextTos, PlacingNothingIsAClearError)
{
    EntityPtr<Entities::NextTo> none;
    const auto failure = dataFailureOf<Entities::NextTo>([&] { m_nextTos.setRowIndex(race(), none); });
    EXPECT_FALSE(failure.message.isEmpty());
}

TEST_F(NextTos, FirstEntryAndEntryOfABib)
{
    add({4, 2, 0, 10});
    add({3, 1, 1, 20});
    add({2, 1, 0, 30});
    add({1, 65535, 0, 5});
    add({5, 1, 2, 40, qint64(UsedForerunner)});
    add({6, 1, 3, 50, boost::none});
    add({7, 0, 0, 1}, newRace());

    // Without a channel the lowest one wins: bib 2 on channel 1 comes first although bib 1 on
    // 65535 has lower ticks and bib 4 was stored earlier. Bibs 5 and 6 are in the list but cannot
    // be found, even when asked for by bib.
    struct Case {
        const char* name;
        boost::optional<int> channel;
        bool onlyTimingChannels;
        boost::optional<int> bib;
        boost::optional<bool> forward;
        const char* expected;
    } cases[] = {
        {"first of every list", boost::none, false, boost::none, boost::none, "2@1/0"},
        {"first of channel 2", 2, false, boost::none, boost::none, "4@2/0"},
        {"first of the stop list", 65535, false, boost::none, boost::none, "1@65535/0"},
        {"stop left out of the timing channels", 65535, true, boost::none, boost::none, "none"},
        {"bib 0 is no bib", 1, false, 0, boost::none, "2@1/0"},
        {"own entry", boost::none, false, 3, boost::none, "3@1/1"},
        {"own entry without forward", 1, false, 3, boost::none, "3@1/1"},
        {"forward without channel: own entry", boost::none, false, 3, true, "3@1/1"},
        {"used forerunner never", 1, false, 5, boost::none, "none"},
        {"NULL flag never", 1, false, 6, boost::none, "none"},
        {"another race's bib", boost::none, false, 7, boost::none, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextTo(c.channel, c.onlyTimingChannels, c.bib, c.forward), QString::fromLatin1(c.expected)) << c.name;
}

TEST_F(NextTos, NeighboursOfABibInItsChannel)
{
    add({10, 1, 0, 10});
    add({11, 1, 1, 20});
    add({12, 1, 2, 30, qint64(UsedForerunner)});
    add({13, 1, 3, 40});
    add({20, 2, 0, 10});

    // Bib 12 is passed over as a result, so forward from 11 gives 13 and back from 13 gives 11. It
    // can still be the starting point: forward from 12 gives 13. After the last entry comes none,
    // not bib 20 of channel 2, and bib 99 has no place to start from.
    struct Case {
        int bib;
        bool forward;
        const char* expected;
    } cases[] = {
        {10, true, "11@1/1"},  {11, true, "13@1/3"},  {13, true, "none"}, {13, false, "11@1/1"},
        {11, false, "10@1/0"}, {10, false, "none"},   {12, true, "13@1/3"}, {99, true, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextTo(1, false, c.bib, c.forward), QString::fromLatin1(c.expected))
            << "bib " << c.bib << (c.forward ? " forward" : " back");
}

TEST_F(NextTos, TheRaceKeyIsAValueNotSql)
{
    add({1, 1, 0, 10});
    // Put into the text of a statement, the quote would end the key and the rest would be true for
    // every row. Bound as a value, it is just a key that no race has.
    const QVariant hostile = QStringLiteral("x' OR '1'='1");
    EXPECT_EQ(nextTo(boost::none, false, boost::none, boost::none, hostile), QStringLiteral("none"));
    EXPECT_EQ(nextTo(1, false, 1, true, hostile), QStringLiteral("none"));
    // The real key finds the entry, so the results above come from the key and not from an empty
    // list.
    EXPECT_EQ(nextTo(boost::none, false, boost::none, boost::none), QStringLiteral("1@1/0"));
}

TEST_F(NextTos, ExistingEntryOfABibRunAndChannel)
{
    add({1, 1, 0, 10});
    add({1, 2, 0, 10, qint64(0), 2});
    add({2, 1, 1, 20, qint64(UsedForerunner)});
    add({3, 1, 2, 30, boost::none});
    EXPECT_TRUE(m_nextTos.existsNextTo(race(), 1, 1, 1));
    // The result is the entry itself, not a bool. Bib 1 is stored for run 1 on channel 1 and run 2
    // on channel 2; a mix of the two is not found.
    EXPECT_EQ(m_nextTos.existsNextTo(race(), 1, 2, 2)->Run(), 2);
    EXPECT_FALSE(m_nextTos.existsNextTo(race(), 1, 2, 1));
    // A used forerunner and, in the next line, an entry with a NULL flag do not count as existing,
    // as in getNextTo.
    EXPECT_FALSE(m_nextTos.existsNextTo(race(), 2, 1, 1));
    EXPECT_FALSE(m_nextTos.existsNextTo(race(), 3, 1, 1));
    EXPECT_FALSE(m_nextTos.existsNextTo(newRace(), 1, 1, 1));
}
