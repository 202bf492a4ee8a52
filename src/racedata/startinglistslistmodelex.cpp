#include "racedata/startinglistslistmodelex.h"

namespace Kx::Qiv3::UI {

StartingListsListModelEx::StartingListsListModelEx(QObject* parent) : QObject(parent) {}

void StartingListsListModelEx::refresh()
{
    ++m_refreshCount;
}

} // namespace Kx::Qiv3::UI
