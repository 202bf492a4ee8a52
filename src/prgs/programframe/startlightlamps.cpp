/*
 * Turns start light readings into the lamp and text changes a screen has yet to hear of. read()
 * compares each reading with the one remembered under the mutex, and forget() empties that memory.
 */
#include "prgs/programframe/startlightlamps.h"

#include "core/semaenum.h"
#include "events/startlight.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

StartLightLamps::Change StartLightLamps::read(const StartLight& light)
{
    QString text;
    int colour = SemaEnum::NO_SEMA_COLOR;
    light.getDisplay(text, colour);
    Change change;
    // The light is asked before locking, so the mutex covers only the comparison and the
    // remembered values.
    QMutexLocker lock(&m_mutex);
    if (m_colour != colour) {
        m_colour = colour;
        change.lamps = lampsOf(colour);
    }
    if (m_text != text) {
        m_text = text;
        change.text = text;
    }
    return change;
}

void StartLightLamps::forget()
{
    QMutexLocker lock(&m_mutex);
    // None differs from every reading, so the next read() reports both.
    m_colour = boost::none;
    m_text = boost::none;
}

QVector<StartLightLamps::LampSignal> StartLightLamps::lampsOf(int colour)
{
    switch (colour) {
    case SemaEnum::SEMA_COLOR_RED:
        return {{Red, true}, {Green, false}, {Yellow, false}};
    case SemaEnum::SEMA_COLOR_GREEN:
        return {{Green, true}, {Red, false}, {Yellow, false}};
    case SemaEnum::SEMA_COLOR_YELLOW:
    case SemaEnum::SEMA_COLOR_PIXEL:
    case SemaEnum::SEMA_COLOR_YELLOW_PIXEL:
        return {{Yellow, true}, {Red, false}, {Green, false}};
    default:
        return {{Yellow, false}, {Red, false}, {Green, false}};
    }
}

} // namespace Kx::Qiv3::UI
