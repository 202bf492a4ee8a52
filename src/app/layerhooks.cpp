#include "app/layerhooks.h"

#include "app/application.h"
#include "events/raweventslistmodel.h"

namespace Kx::Qiv3::UI {

namespace {

// Each call reads the application anew: the hooks stay valid when the
// application object is replaced or gone.
RawEventsListModel* applicationBuffer(int index)
{
    const QSharedPointer<Application> application = applicationInstance;
    return application ? application->getRawEventsListModel(index) : nullptr;
}

bool isApplicationInTestRadio()
{
    const QSharedPointer<Application> application = applicationInstance;
    return application && application->isInTestRadio();
}

void announceApplicationEvent()
{
    if (const QSharedPointer<Application> application = applicationInstance)
        emit application->eventReceived();
}

const RawEventsListModel::BufferOwner applicationBuffers{&applicationBuffer, &isApplicationInTestRadio,
                                                         &announceApplicationEvent};

} // namespace

void attachTimingSubsystems()
{
    RawEventsListModel::setBufferOwner(&applicationBuffers);
}

} // namespace Kx::Qiv3::UI
