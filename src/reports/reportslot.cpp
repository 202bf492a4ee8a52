/*
 * Guards report writing with one shared flag; a refused slot leaves the holder's flag alone.
 */
#include "reports/reportslot.h"

namespace Kx::Qiv3::UI {

namespace {

bool slotTaken = false;

} // namespace

ReportSlot::ReportSlot() : m_held(!slotTaken)
{
    slotTaken = true;
}

ReportSlot::~ReportSlot()
{
    if (m_held)
        slotTaken = false;
}

} // namespace Kx::Qiv3::UI
