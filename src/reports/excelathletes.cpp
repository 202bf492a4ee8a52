// The athletes and starting-list workbooks: the lists as their pages show
// them, in the columns the spreadsheet imports read back.
#include "biz/sortfilterproxymodel.h"
#include "events/racestate.h"
#include "reports/excel.h"
#include "reports/exportrow.h"
#include "reports/listheader.h"
#include "reports/logcategories.h"
#include "reports/reporthost.h"
#include "reports/workbookwriter.h"

#include <QDateTime>
#include <QVector>

namespace Kx::Qiv3::UI {

namespace {

// The sheet columns of a starting-list row; the start time and its date
// keep their columns (under their captions) also where a row has no start
// time, so that the import reads the run as a run.
constexpr int PositionColumn = 1;
constexpr int BibColumn = 2;
constexpr int SurnameColumn = 3;
constexpr int NameColumn = 4;
constexpr int StartTimeColumn = 5;
constexpr int StartDateColumn = 6;
constexpr int RunAfterStartColumn = 7;

// The athletes' columns after the bib, from column 2 on.
constexpr const char* AthleteTextRoles[] = {"Surname", "Name", "AuxiliaryName", "Nation"};

// The captions of row 1 of the athletes workbook. A column of the list
// given with its field ({"text", "field"}) is a column of the sheet only
// when it names a field, as the import reads it back (the row number "#"
// is none); a caption given as text is written as it is.
QStringList athleteCaptionsOf(const QVariantList& header)
{
    QStringList captions;
    for (const QVariant& column : header) {
        if (column.canConvert<QVariantMap>()) {
            const QVariantMap described = column.toMap();
            if (!described.value(QStringLiteral("field")).toString().isEmpty())
                captions << described.value(QStringLiteral("text")).toString();
        } else {
            captions << column.toString();
        }
    }
    return captions;
}

QDateTime dateTimeOf(const ExportRow& row, const char* role)
{
    return QVariant(row.text(role)).toDateTime();
}

// A gap as minutes and seconds without leading zeros: 5 seconds "5",
// 1 minute 5 seconds "1:05"; empty when it reads as no time.
QString gapText(const QDateTime& gap)
{
    if (!gap.isValid())
        return QString();
    QString text = gap.time().toString(QStringLiteral("m:ss"));
    while (text.size() > 1 && (text.at(0) == QLatin1Char('0') || text.at(0) == QLatin1Char(':'))
           && text.at(1) != QLatin1Char('.'))
        text.remove(0, 1);
    return text;
}

// Which of the fields that bring data columns the header holds.
struct StartingListFields
{
    bool surname = false;
    bool name = false;
    bool startTime = false;
    bool run = false;
    bool gap = false;
};

void writeStartingListRow(WorkbookWriter& book, int sheetRow, int position, const ExportRow& row,
                          const StartingListFields& fields, bool pcOnline)
{
    book.writeText(sheetRow, PositionColumn, QString::number(position));
    if (row.hasNonZero("BibNumber"))
        book.writeText(sheetRow, BibColumn, row.text("BibNumber"));
    if (fields.surname && row.has("Surname"))
        book.writeText(sheetRow, SurnameColumn, row.text("Surname"));
    if (fields.name && row.has("Name"))
        book.writeText(sheetRow, NameColumn, row.text("Name"));
    int column = StartTimeColumn;
    if (fields.startTime) {
        // A PC-online race plans no starts.
        if (!pcOnline && row.has("StartTime")) {
            const QDateTime start = dateTimeOf(row, "StartTime");
            if (start.isValid()) {
                book.writeText(sheetRow, StartTimeColumn, start.time().toString(QStringLiteral("hh:mm:ss")));
                book.writeText(sheetRow, StartDateColumn, start.date().toString(ReportHost::dateFormat()));
            }
        }
        column = RunAfterStartColumn;
    }
    if (fields.run && row.hasNonZero("Run"))
        book.writeText(sheetRow, column, row.text("Run"));
    if (fields.gap && !pcOnline && row.has("Gap")) {
        const QString gap = gapText(dateTimeOf(row, "Gap"));
        if (!gap.isEmpty())
            book.writeText(sheetRow, column + 1, QLatin1Char('+') + gap);
    }
}

} // namespace

bool Excel::exportToExcelAthlete(const QVariantList& header, QObject* proxyModel, const QString& path)
{
    return exportWorkbook(__func__, proxyModel, path, [&](WorkbookWriter& book, const SortFilterProxyModel& proxy,
                                                          const std::function<void(int)>& pace) {
        int column = 1;
        for (const QString& caption : athleteCaptionsOf(header))
            book.writeText(1, column++, caption);
        // An athlete without bib leaves the bib's cell empty, and a read
        // of the sheet ends at the first such row: those athletes come
        // last, so that none with a bib is lost on the way back.
        QVector<int> withoutBib;
        int sheetRow = 2;
        const auto writeRow = [&](const ExportRow& row) {
            if (row.hasNonZero("BibNumber"))
                book.writeText(sheetRow, 1, row.text("BibNumber"));
            int textColumn = 2;
            for (const char* role : AthleteTextRoles) {
                if (row.has(role))
                    book.writeText(sheetRow, textColumn, row.text(role));
                ++textColumn;
            }
            pace(sheetRow++);
        };
        for (int i = 0; i < proxy.rowCount(); ++i) {
            const ExportRow row(proxy, i);
            if (row.hasNonZero("BibNumber"))
                writeRow(row);
            else
                withoutBib.append(i);
        }
        for (const int i : qAsConst(withoutBib)) {
            if (i < proxy.rowCount())
                writeRow(ExportRow(proxy, i));
        }
    });
}

bool Excel::exportToExcelStartingList(QObject* form, const QString& listViewHeaderObjectName, QObject* proxyModel,
                                      const QString& path)
{
    // Without the header the columns are unknown: nothing is written.
    const QVector<ListHeader::Caption> captions = ListHeader::captions(form, listViewHeaderObjectName);
    if (captions.isEmpty()) {
        qCWarning(lcReports) << "Starting list not exported to" << path << ": the form has no list header"
                             << listViewHeaderObjectName;
        return false;
    }
    StartingListFields fields;
    for (const ListHeader::Caption& caption : captions) {
        const QString field = caption.field();
        fields.surname = fields.surname || field == QLatin1String("Surname");
        fields.name = fields.name || field == QLatin1String("Name");
        fields.startTime = fields.startTime || field == QLatin1String("StartTime");
        fields.run = fields.run || field == QLatin1String("Run");
        fields.gap = fields.gap || field == QLatin1String("Gap");
    }
    return exportWorkbook(__func__, proxyModel, path, [&](WorkbookWriter& book, const SortFilterProxyModel& proxy,
                                                          const std::function<void(int)>& pace) {
        int column = 1;
        for (const ListHeader::Caption& caption : captions) {
            if (caption.text.isValid())
                book.writeText(1, column++, caption.text.toString());
        }
        const QSharedPointer<RaceState> race = RaceState::current();
        const bool pcOnline = race && race->isPcOnline();
        for (int j = 0; j < proxy.rowCount(); ++j) {
            writeStartingListRow(book, j + 2, j + 1, ExportRow(proxy, j), fields, pcOnline);
            pace(j);
        }
    });
}

} // namespace Kx::Qiv3::UI
