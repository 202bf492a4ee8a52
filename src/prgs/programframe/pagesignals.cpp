#include "prgs/programframe/pagesignals.h"

namespace Kx::Qiv3::UI {

QVector<QMetaObject::Connection> connectPageSignals(QObject* page, QObject* receiver,
                                                    const QVector<PageSignal>& signalList)
{
    QVector<QMetaObject::Connection> connections;
    if (!page || !receiver)
        return connections;
    for (const PageSignal& connection : signalList) {
        // SIGNAL() texts start with the code '2'.
        if (page->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(connection.signal + 1)) < 0)
            continue;
        connections << QObject::connect(page, connection.signal, receiver, connection.slot);
    }
    return connections;
}

} // namespace Kx::Qiv3::UI
