/*
 * Wires a page to a receiver by signal and slot text, skipping pairs whose signal the page lacks.
 */
#include "prgs/programframe/pagesignals.h"

namespace Kx::Qiv3::UI {

QVector<QMetaObject::Connection> connectPageSignals(QObject* page, QObject* receiver,
                                                    const QVector<PageSignal>& signalList)
{
    QVector<QMetaObject::Connection> connections;
    if (!page || !receiver)
        return connections;
    for (const PageSignal& connection : signalList) {
        if (!hasSignal(page, connection.signal))
            continue;
        // Skipped pairs add no entry, so the result can be shorter than signalList and its indexes
        // need not match.
        connections << QObject::connect(page, connection.signal, receiver, connection.slot);
    }
    return connections;
}

// For example, SIGNAL(setQuit()) gives 2setQuit(), which is looked up as setQuit().
bool hasSignal(const QObject* object, const char* signal)
{
    // SIGNAL() texts start with the code '2'.
    return object && object->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal + 1)) >= 0;
}

} // namespace Kx::Qiv3::UI
