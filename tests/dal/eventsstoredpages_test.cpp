// Reading the events of a race page by page in the order they were stored,
// as the events list loads a race.

#include "racedatafixture.h"

#include "core/entities/event.h"
#include "dal/eventsdal.h"

using namespace Kx::Qiv3;
using namespace Kx::Qiv3::Test;

namespace {

// Pages are chained by position: reading starts at 0, and next of one page is passed in to get the
// following one. The caller must not work out positions itself.
class StoredEventPages : public RaceDataTest
{
protected:
    static QStringList bibsOf(const EntityList<Entities::Event>& events)
    {
        QStringList bibs;
        for (const auto& event : events)
            bibs.append(QString::number(event->BibNumber()));
        return bibs;
    }

    // The bibs of every page of the race until an empty one, which must
    // leave the position where it was.
    QVector<QStringList> readAll(int rowsCount)
    {
        QVector<QStringList> pages;
        qint64 after = 0;
        // An empty page is the one way out, so a page with events has to move next forward;
        // otherwise the same rows would be read without end.
        for (;;) {
            const Dal::StoredEventsPage page = m_events.listStoredPage(race(), after, rowsCount);
            if (page.events.isEmpty()) {
                EXPECT_EQ(page.next, after);
                return pages;
            }
            pages.append(bibsOf(page.events));
            after = page.next;
        }
    }

    Dal_QxORM::EventsDal m_events;
};

} // namespace

TEST_F(StoredEventPages, CoverTheRaceOnceInStoredOrderWhateverThePageSize)
{
    // Rows of this race lie between those of the other one, so a page has to be filled with rows
    // of its own race.
    const QVariant other = newRace();
    addEvent({1, 1, Start});
    addEvent({91, 1, Start}, other);
    addEvent({2, 1, Stop});
    const QVariant third = addEvent({3, 1, Start});
    addEvent({92, 1, Start}, other);
    addEvent({4, 1, Stop});
    addEvent({5, 1, Start});
    // Stored order, not list order.
    exec(QStringLiteral("UPDATE Events SET RowIndex = -1 WHERE idEvent = ?"), {third});

    // Sizes 0 and -1 read nothing and leave the position at 0; a negative size does not mean
    // without limit.
    const struct {
        int rowsCount;
        QVector<QStringList> pages;
    } cases[] = {
        {1, {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}}},
        {2, {{"1", "2"}, {"3", "4"}, {"5"}}},
        {5, {{"1", "2", "3", "4", "5"}}},
        {10, {{"1", "2", "3", "4", "5"}}},
        {0, {}},
        {-1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAll(c.rowsCount), c.pages) << "pages of " << c.rowsCount;
    EXPECT_TRUE(m_events.listStoredPage(newRace(), 0, 10).events.isEmpty());
}

TEST_F(StoredEventPages, RowsStoredOrChangedBetweenPagesAreReadOnceAsTheyAreNow)
{
    const QVariant first = addEvent({1, 1, Start});
    addEvent({2, 1, Start});
    const QVariant third = addEvent({3, 1, Start});
    const Dal::StoredEventsPage page = m_events.listStoredPage(race(), 0, 2);
    ASSERT_EQ(bibsOf(page.events), (QStringList{"1", "2"}));

    // Bib 1 has been read and bib 3 has not. The change must not bring bib 1 back, bib 3 has to
    // come with its new flag, and bib 4, stored after the first page, follows it.
    exec(QStringLiteral("UPDATE Events SET Flag = ? WHERE idEvent IN (?, ?)"), {Annulled, first, third});
    addEvent({4, 1, Stop});
    const Dal::StoredEventsPage rest = m_events.listStoredPage(race(), page.next, 10);

    ASSERT_EQ(bibsOf(rest.events), (QStringList{"3", "4"}));
    EXPECT_EQ(rest.events.first()->Flag(), Annulled);
    EXPECT_TRUE(m_events.listStoredPage(race(), rest.next, 10).events.isEmpty());
}
