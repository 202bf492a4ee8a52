#pragma once

// What the dual timer's stored passages, serial lines and paper share.
#include "core/eventflags.h"
#include "prgs/duallane/prgbasedual.h"

#include <QString>

namespace Kx::Qiv3::UI::DualTimerCodes {

// The serial output codes of a start, lap or finish, and of an annulled one.
constexpr char PassageSerialCode = '0';
constexpr char AnnulledSerialCode = 'a';
// Both tracks of a couple, as a winner of the same time.
constexpr uint BothTracks = uint(EventFlags::TRACK_FLAGS);
inline const QString LineEnd = QStringLiteral("\r\n");
// How long and in which colour the information bar shows a refused entry.
constexpr int RefusalMs = 3000;
inline const QString RefusalColour = QStringLiteral("#d12f2f");

// The flags of a stored passage of the track (1 to 4) of that kind (start,
// lap or stop bit): the track's flag, its couple's bit and the kind.
inline qint64 passageFlagsOf(int track, qint64 kindBit)
{
    const qint64 couple = track <= 2 ? EventFlags::DT_COUPLE_A_FLAG : EventFlags::DT_COUPLE_B_FLAG;
    return qint64(PrgBaseDual::trackFlagOf(track)) | couple | kindBit;
}

} // namespace Kx::Qiv3::UI::DualTimerCodes
