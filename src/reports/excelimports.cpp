// The athlete and starting-list imports: the first sheet of a workbook read
// into the open race, the sheet's columns matched in order to the fields
// of the form's list header. Every change goes through the race's models.
#include "core/datetime.h"
#include "core/entities/athlete.h"
#include "core/entities/startinglist.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "events/racestate.h"
#include "racedata/athleteslistmodelex.h"
#include "racedata/startinglistslistmodelex.h"
#include "reports/excel.h"
#include "reports/listheader.h"
#include "reports/logcategories.h"
#include "reports/reporthost.h"
#include "reports/workbookreader.h"

#include <QPointer>
#include <QUuid>

#include <boost/optional.hpp>

#include <cmath>
#include <functional>
#include <limits>

namespace Kx::Qiv3::UI {

namespace {

using AthletePtr = Entities::EntityPtr<Entities::Athlete>;
using EntryPtr = Entities::EntityPtr<Entities::StartingList>;

// The user interface has a turn after every this many rows.
constexpr int ImportRowsPerTurn = 5;

// A field of the list header and the sheet column that holds it.
struct FieldColumn
{
    QString field;
    int column;
};

// Every caption item that names a field takes the next column, from 1; an
// item without field takes none.
QVector<FieldColumn> fieldColumnsOf(const QVector<ListHeader::Caption>& captions)
{
    QVector<FieldColumn> columns;
    for (const ListHeader::Caption& caption : captions) {
        const QString field = caption.field();
        if (!field.isEmpty())
            columns.append({field, int(columns.size()) + 1});
    }
    return columns;
}

// Whether row 1 holds captions: the operator is asked.
bool isHeaderRowPresent()
{
    return ReportHost::ask(Excel::tr("Is header present?"),
                           {QString(), QString(), QString(), Excel::tr("Yes"), Excel::tr("No")}, 0, 0)
           == Qt::Key_F4;
}

AthletePtr newAthlete(const RaceState& race)
{
    auto athlete = AthletePtr::create(QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    athlete->setidRace(race.race());
    return athlete;
}

// A bib or a run of a cell, as a whole number rounds; 0 (which the imports
// skip) for none, for a number below 1 and for one beyond 32 bits, which
// must not wrap onto another athlete's bib.
int numberOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return 0;
    if (!std::isfinite(number) || std::abs(number) >= double(std::numeric_limits<int>::max()) + 0.5) {
        qCWarning(lcReports).noquote() << "A cell holds no bib or run:" << value.toString() << "is too large";
        return 0;
    }
    const int whole = value.toInt();
    return whole > 0 ? whole : 0;
}

bool isDateOrTime(const QVariant& value)
{
    const int type = value.userType();
    return type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime;
}

// A cell of a date or time format as the texts a person types: the time of
// day and the date in the application's date format.
QString timeTextOf(const QVariant& value)
{
    if (!isDateOrTime(value))
        return value.toString();
    const QTime time = value.userType() == QMetaType::QTime ? value.toTime() : value.toDateTime().time();
    return (time.isValid() ? time : QTime(0, 0)).toString(QStringLiteral("HH:mm:ss"));
}

QString dateTextOf(const QVariant& value)
{
    if (!isDateOrTime(value))
        return value.toString();
    return value.toDateTime().date().toString(ReportHost::dateFormat());
}

// The open race's model, which must stay while the import runs: the user
// interface has its turns in between, and the race may close in one.
template <typename Model>
Model& stillOpen(const QPointer<Model>& model)
{
    if (!model)
        throw Exceptions::KxException(QStringLiteral("the race closed during the import"));
    return *model;
}

using ReadRow = std::function<void(const WorkbookReader& sheet, int row)>;

// What both imports share: the header question, the wait overlay, the
// header's fields, the workbook and the rows up to the first whose first
// cell is empty; the failure path is logged under the operation's name.
// False, with nothing changed, when the form has no list header or the
// file is no readable workbook.
bool importWorkbook(const char* operation, QObject* form, const QString& headerObjectName, const QString& path,
                    const std::function<ReadRow(const QVector<FieldColumn>& columns, const QSharedPointer<RaceState>& race)>& prepare)
{
    const int firstRow = isHeaderRowPresent() ? 2 : 1;
    ReportHost::showWait(false, true);
    try {
        const QVector<ListHeader::Caption> captions = ListHeader::captions(form, headerObjectName);
        if (captions.isEmpty()) {
            qCWarning(lcReports) << "Nothing imported from" << path << ": the form has no list header"
                                 << headerObjectName;
            ReportHost::hideWait();
            return false;
        }
        // The whole sheet is read before anything changes: a file that is no
        // workbook, or one too large, leaves the race as it was. (A row the
        // race refuses later keeps the rows stored before it.)
        const WorkbookReader sheet(path);
        if (!sheet.isRead()) {
            qCWarning(lcReports).noquote() << "Nothing imported from" << path << ":" << sheet.error();
            ReportHost::hideWait();
            return false;
        }
        const QSharedPointer<RaceState> race = RaceState::current();
        if (!race)
            throw Exceptions::KxException(QStringLiteral("no race is open"));
        const ReadRow readRow = prepare(fieldColumnsOf(captions), race);
        for (int row = firstRow; sheet.cellAt(row, 1).isValid();) {
            readRow(sheet, row);
            ++row;
            if (row % ImportRowsPerTurn == 0)
                Utils::processEvents(1, 0);
        }
        ReportHost::hideWait();
        return true;
    } catch (const std::exception& e) {
        const QByteArray where = QByteArray(Excel::staticMetaObject.className()) + "::" + operation;
        Exceptions::inlineExceptionHandler(e.what(), where.constData(), __FILE__, __LINE__);
        ReportHost::hideWait();
        return false;
    }
}

// One row of a starting-list sheet: the entry, the athlete it names and
// what the row held of them.
struct StartingListRow
{
    EntryPtr entry;
    AthletePtr athlete;
    boost::optional<int> bib;
    bool hasAthleteData = false;
    boost::optional<qint64> start;
};

void readStartingListCell(StartingListRow& read, const QString& field, const QVariant& value)
{
    if (field == QLatin1String("BibNumber")) {
        if (const int bib = numberOf(value)) {
            read.entry->setBibNumber(bib);
            read.athlete->setBibNumber(bib);
            read.bib = bib;
        }
    } else if (field == QLatin1String("Run")) {
        if (const int run = numberOf(value))
            read.entry->setRun(run);
    } else if (!read.bib) {
        // Names and start times belong to the bib read before them.
    } else if (field == QLatin1String("Surname")) {
        read.athlete->setSurname(value.toString());
        read.hasAthleteData = true;
    } else if (field == QLatin1String("Name")) {
        read.athlete->setName(value.toString());
        read.hasAthleteData = true;
    } else if (field == QLatin1String("StartTime")) {
        qint64 time = 0;
        if (DateTime::stringToTimeWithPoint(timeTextOf(value), time, false, ':', '.'))
            read.start = time;
    } else if (field == QLatin1String("StartDate")) {
        qint64 day = 0;
        if (DateTime::stringToDateWithPoint(dateTextOf(value), day, '/') && read.start)
            *read.start += day;
    }
}

// A bib that has an athlete renames it; another becomes a new athlete.
void storeAthleteOf(AthletesListModelEx& athletes, const StartingListRow& read)
{
    const AthletePtr known = athletes.getAthleteByBibNumber(uint(*read.bib));
    if (!known) {
        athletes.add(read.athlete);
        return;
    }
    const QString empty = QStringLiteral("");
    known->setName(read.athlete->Name().value_or(empty));
    known->setSurname(read.athlete->Surname().value_or(empty));
    athletes.update(known);
}

} // namespace

bool Excel::importAthletesFromExcel(QObject* form, const QString& listViewHeaderObjectName, const QString& path)
{
    return importWorkbook(__func__, form, listViewHeaderObjectName, path,
                          [](const QVector<FieldColumn>& columns, const QSharedPointer<RaceState>& race) -> ReadRow {
                              const QPointer<AthletesListModelEx> athletes = race->athletesModel();
                              stillOpen(athletes);
                              return [=](const WorkbookReader& sheet, int row) {
                                  const AthletePtr athlete = newAthlete(*race);
                                  bool hasBib = false;
                                  for (const FieldColumn& column : columns) {
                                      const QVariant value = sheet.cellAt(row, column.column);
                                      const QString text = value.toString();
                                      if (!value.isValid() || text.isEmpty())
                                          continue;
                                      if (column.field == QLatin1String("BibNumber")) {
                                          if (const int bib = numberOf(value)) {
                                              athlete->setBibNumber(bib);
                                              hasBib = true;
                                          }
                                      } else if (column.field == QLatin1String("Surname")) {
                                          athlete->setSurname(text);
                                      } else if (column.field == QLatin1String("Name")) {
                                          athlete->setName(text);
                                      } else if (column.field == QLatin1String("Aux")) {
                                          athlete->setAuxiliaryName(text);
                                      } else if (column.field == QLatin1String("Nation")) {
                                          athlete->setNation(text);
                                      }
                                  }
                                  if (hasBib)
                                      stillOpen(athletes).add(athlete);
                              };
                          });
}

bool Excel::importStartingListFromExcel(QObject* form, const QString& listViewHeaderObjectName, int run,
                                        const QString& path)
{
    return importWorkbook(
        __func__, form, listViewHeaderObjectName, path,
        [run](const QVector<FieldColumn>& columns, const QSharedPointer<RaceState>& race) -> ReadRow {
            if (run < 1)
                throw Exceptions::KxException(QStringLiteral("no run %1 to import into").arg(run));
            const QPointer<AthletesListModelEx> athletes = race->athletesModel();
            const QPointer<StartingListsListModelEx> entries = race->startingListModel();
            stillOpen(athletes);
            // The entries continue after the run's highest row index, as it
            // was before the list is replaced.
            auto nextRowIndex = std::make_shared<qint64>(stillOpen(entries).maxStartListIndex(uint(run)) + 1);
            auto replaced = std::make_shared<bool>(false);
            return [=](const WorkbookReader& sheet, int row) {
                StartingListRow read{EntryPtr::create(), newAthlete(*race), boost::none, false, boost::none};
                read.entry->setRun(run);
                for (const FieldColumn& column : columns) {
                    const QVariant value = sheet.cellAt(row, column.column);
                    if (value.isValid())
                        readStartingListCell(read, column.field, value);
                }
                if (!read.bib)
                    return;
                // The run's list goes only once a row has something to put
                // in its place.
                if (!*replaced) {
                    stillOpen(entries).clearStartingLists(uint(run));
                    *replaced = true;
                }
                read.entry->setRowIndex((*nextRowIndex)++);
                if (read.start) {
                    // A time of day alone starts today.
                    if (*read.start < DateTime::QH24)
                        *read.start += DateTime::getDate();
                    read.entry->setStartTime(DateTime::ticksToWallClock(*read.start));
                }
                if (!stillOpen(entries).addElement(read.entry))
                    throw Exceptions::KxException(QStringLiteral("the entry of bib %1 was refused").arg(*read.bib));
                if (read.hasAthleteData)
                    storeAthleteOf(stillOpen(athletes), read);
            };
        });
}

} // namespace Kx::Qiv3::UI
