#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class QObject;

namespace Kx::Qiv3::UI::ListHeader {

// One caption item of a list form's header, in display order: its caption
// and the field its column holds (no value: the column holds no field).
struct Caption
{
    QVariant text;
    QVariant fieldName;

    // The field's name; empty when the item names none.
    QString field() const { return fieldName.isValid() ? fieldName.toString() : QString(); }
};

// The caption items of the header of a form's list: the first visual item
// under the form with the object name, whose first child holds the items.
// Items that are neither caption nor field (such as the repeater that made
// them) are left out. Empty when the form has no such header or its first
// child holds no caption item.
QVector<Caption> captions(QObject* form, const QString& headerObjectName);

} // namespace Kx::Qiv3::UI::ListHeader
