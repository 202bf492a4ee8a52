#include "app/msgbox.h"

namespace Kx::Qiv3::UI {

MsgBox::MsgBox(QObject* parent) : QObject(parent) {}

int MsgBox::show(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&, int,
                 int)
{
    return 0;
}

void MsgBox::show(const QString&, int) {}

void MsgBox::setFixedBox(QObject* box)
{
    m_fixedBox = box;
}

} // namespace Kx::Qiv3::UI
