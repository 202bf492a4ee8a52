#pragma once

#include <QString>
#include <QVector>

namespace Kx::Qiv3::Dal_QxORM {

// The indexes a race file gets when a race of it opens, for the questions
// asked of it over and over: the running-event questions of each impulse
// look up a bib's events of a run by channel, every name shown by bib
// looks up the race's athlete with the bib, every starting-list entry
// imported or uploaded without a row index asks for the run's highest one,
// and every finish asks for the rank of its bib.
// None is part of a schema version (a file with or without one is of the
// same version, and a new file is born without them), so that older
// releases still read the file.
struct LookupIndex {
    QString name;
    QString table;
    // The indexed columns, as they stand between the parentheses.
    QString columns;
};
extern const QString EventsLookupIndexName;
extern const QString AthletesLookupIndexName;
extern const QString StartingListsLookupIndexName;
extern const QString NextTosLookupIndexName;
extern const QString RankingsRankLookupIndexName;
const QVector<LookupIndex>& lookupIndexes();
// Its CREATE INDEX statement as SQLite keeps it in the file.
QString lookupIndexDefinition(const LookupIndex& index);
// Each adds its index to the current race database, on the calling thread's
// connection, when the file lacks it; a file that refuses it is used
// without it.
void addEventsLookupIndex();
void addAthletesLookupIndex();
void addStartingListsLookupIndex();
void addNextTosLookupIndex();
void addRankingsLookupIndex();

// Makes the file named by the application's DATABASE_NAME property the
// current race database: points the connection pool at it, gives a file
// without tables its schema from the bootstrap script and brings an older
// file up to the current schema version. On return the calling thread holds
// an open connection with foreign keys enforced.
//
// Refused with "DB pool already open" while any thread holds a connection;
// callers close the pool first (closeAllDatabases). Every failure closes the
// pool and leaves as KxException.
void openPool();

} // namespace Kx::Qiv3::Dal_QxORM
