#include "app/application.h"

#include "core/datetime.h"
#include "core/entities/event.h"
#include "core/utils.h"
#include "events/raweventslistmodel.h"

#include <QGuiApplication>
#include <QScreen>

namespace Kx::Qiv3::UI {

namespace {

constexpr uint RadioChannelBits = 32;
constexpr int WaitPleaseHideMs = 50;

} // namespace

int Application::getRadioChannelBit(uint index) const
{
    return int((m_radioChannel >> (index % RadioChannelBits)) & 1u);
}

int Application::getMaxScreenWidth() const
{
    int width = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        width = qMax(width, geometry.x() + geometry.width());
    }
    return qMax(width, 0);
}

// Events made on the screen go to the front of their buffer, so that the
// program takes them before anything that waits there.
void Application::generateEvent(uint logicalChannel, uint physicalChannel)
{
    RawEventsListModel::generateEvent(logicalChannel, physicalChannel);
}

void Application::hideWaitPlease()
{
    emit waitPleaseChanged(false, false, false);
    Utils::processEvents(WaitPleaseHideMs);
}

void Application::showInfo1WaitPlease(const QString& message)
{
    emit info1WaitPleaseChanged(message);
}

void Application::showInfo2WaitPlease(const QString& message)
{
    emit info2WaitPleaseChanged(message);
}

} // namespace Kx::Qiv3::UI
