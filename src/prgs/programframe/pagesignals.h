#pragma once

#include <QMetaObject>
#include <QObject>
#include <QVector>

namespace Kx::Qiv3::UI {

// A signal of a program page (SIGNAL() text) and the program slot it
// drives (SLOT() text).
struct PageSignal
{
    const char* signal;
    const char* slot;
};

// Connects the page's signals to the receiver's slots, in order; a page
// without one of the signals leaves its slot unconnected.
QVector<QMetaObject::Connection> connectPageSignals(QObject* page, QObject* receiver,
                                                    const QVector<PageSignal>& signalList);

// Whether the object (null: none) declares the signal (SIGNAL() text).
bool hasSignal(const QObject* object, const char* signal);

} // namespace Kx::Qiv3::UI
