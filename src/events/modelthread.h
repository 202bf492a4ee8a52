#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

namespace Kx::Qiv3::UI {

// Runs a change of a model on the model's thread and waits for it, so that
// the model's notifications reach its views on their own thread. The
// model's thread must be serving its events meanwhile.
template <typename Change>
void runOnModelThread(QObject* model, Change&& change)
{
    if (QThread::currentThread() == model->thread())
        change();
    else
        QMetaObject::invokeMethod(model, std::forward<Change>(change), Qt::BlockingQueuedConnection);
}

} // namespace Kx::Qiv3::UI
