#include "reports/excel.h"

#include "reports/logcategories.h"

namespace Kx::Qiv3::UI {

Excel::Excel(QObject* parent) : QObject(parent) {}

bool Excel::importAthletesFromExcel(QObject* form, const QString& listViewHeaderObjectName, const QString& path)
{
    Q_UNUSED(form)
    Q_UNUSED(listViewHeaderObjectName)
    qCWarning(lcReports) << "Athletes not imported from" << path << ": spreadsheets cannot be read yet";
    return false;
}

bool Excel::exportToExcelAthlete(const QVariantList& header, QObject* proxyModel, const QString& path)
{
    Q_UNUSED(header)
    Q_UNUSED(proxyModel)
    qCWarning(lcReports) << "Athletes not exported to" << path << ": spreadsheets cannot be written yet";
    return false;
}

bool Excel::importStartingListFromExcel(QObject* form, const QString& listViewHeaderObjectName, int run,
                                        const QString& path)
{
    Q_UNUSED(form)
    Q_UNUSED(listViewHeaderObjectName)
    qCWarning(lcReports) << "Starting list of run" << run << "not imported from" << path
                         << ": spreadsheets cannot be read yet";
    return false;
}

bool Excel::exportToExcelStartingList(QObject* form, const QString& listViewHeaderObjectName, QObject* proxyModel,
                                      const QString& path)
{
    Q_UNUSED(form)
    Q_UNUSED(listViewHeaderObjectName)
    Q_UNUSED(proxyModel)
    qCWarning(lcReports) << "Starting list not exported to" << path << ": spreadsheets cannot be written yet";
    return false;
}

} // namespace Kx::Qiv3::UI
