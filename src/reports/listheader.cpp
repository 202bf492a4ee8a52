/*
 * Collects header captions by reading two properties by name from visual items, so it depends on
 * no particular item type.
 */
#include "reports/listheader.h"

#include <QQuickItem>

namespace Kx::Qiv3::UI::ListHeader {

QVector<Caption> captions(QObject* form, const QString& headerObjectName)
{
    QVector<Caption> found;
    QQuickItem* header = form ? form->findChild<QQuickItem*>(headerObjectName) : nullptr;
    if (!header || header->childItems().isEmpty())
        return found;
    for (QQuickItem* item : header->childItems().first()->childItems()) {
        Caption caption{item->property("text"), item->property("fieldName")};
        // property() gives an invalid value for a property the item lacks.
        if (caption.text.isValid() || caption.fieldName.isValid())
            found.append(caption);
    }
    return found;
}

} // namespace Kx::Qiv3::UI::ListHeader
