/*
 * Builds unused, time-stamped file names in the documents folder, creating the folder first;
 * nothing is reserved, as the file itself is not created here.
 */
#include "reports/reportpaths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Kx::Qiv3::UI::ReportPaths {

QString newDocumentPath(const QString& stem, const QString& suffix)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = QDir(folder).filePath(QStringLiteral("%1_%2.%3").arg(stem, stamp, suffix));
    // The first name has no number; when it is taken, the tries go on with _2, then _3.
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = QDir(folder).filePath(QStringLiteral("%1_%2_%3.%4").arg(stem, stamp).arg(copy).arg(suffix));
    return path;
}

} // namespace Kx::Qiv3::UI::ReportPaths
