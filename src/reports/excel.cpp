#include "reports/excel.h"

#include "biz/sortfilterproxymodel.h"
#include "core/kxexception.h"
#include "core/utils.h"
#include "reports/reporthost.h"
#include "reports/reportpaths.h"
#include "reports/reporttexts.h"
#include "reports/workbookwriter.h"

#include <QPointer>

namespace Kx::Qiv3::UI {

Excel::Excel(QObject* parent) : QObject(parent) {}

bool Excel::exportWorkbook(const char* operation, QObject* proxyModel, const QString& path, const ExportBody& body)
{
    bool waiting = false;
    try {
        // The page that owns the proxy may close while the export lets the
        // user interface turn.
        const QPointer<SortFilterProxyModel> proxy = qobject_cast<SortFilterProxyModel*>(proxyModel);
        WorkbookWriter book(path);
        ReportHost::showWait(false, true);
        waiting = true;
        if (!proxy)
            throw Exceptions::KxException(QStringLiteral("no list to export"));
        book.writeBlank(1, 1);
        const auto pace = [&proxy](int row) {
            if (row % ReportTexts::RowsPerTurn != 0)
                return;
            Utils::processEvents(1, 0);
            if (!proxy)
                throw Exceptions::KxException(QStringLiteral("the list closed during the export"));
        };
        body(book, *proxy, pace);
        // The page tells the operator the export is done on true: a workbook
        // that never reached the disk must not pass for one that did.
        if (!book.save())
            throw Exceptions::KxException(QStringLiteral("the workbook could not be written to %1").arg(path));
        ReportHost::hideWait();
        return true;
    } catch (const std::exception& e) {
        const QByteArray where = QByteArray(staticMetaObject.className()) + "::" + operation;
        Exceptions::inlineExceptionHandler(e.what(), where.constData(), __FILE__, __LINE__);
        if (waiting)
            ReportHost::hideWait();
        return false;
    }
}

QString Excel::newWorkbookPath(const QString& stem) const
{
    return ReportPaths::newDocumentPath(stem, QStringLiteral("xlsx"));
}

} // namespace Kx::Qiv3::UI
