#pragma once

#include "core/entities/entityptr.h"

#include <QMutex>
#include <QObject>

namespace Kx::Qiv3::UI {

// The worker of the swimming program. So far it keeps the start event of the
// current heat, which the running-time display reads from another thread.
class SwimmingThread : public QObject
{
    Q_OBJECT

public:
    explicit SwimmingThread(QObject* parent = nullptr);

    Entities::EntityPtr<Entities::Event> referenceStart() const;
    void setReferenceStart(const Entities::EntityPtr<Entities::Event>& event);

private:
    mutable QRecursiveMutex m_memoryMutex;
    Entities::EntityPtr<Entities::Event> m_referenceStart;
};

} // namespace Kx::Qiv3::UI
