#pragma once

#include <QString>

namespace Kx::Qiv3::Entities {
class Event;
}

namespace Kx::Qiv3::UI {

class RaceState;

// The codes and labels of the event lines: the kind code, the event type's
// label and the label in front of a lap or speed time, as the open race and
// the printout options shape them. Texts are translated in the printer's
// context, as every printout text is.
class EventLineFormat
{
public:
    // race may be null: no race is then of any particular program.
    EventLineFormat(const RaceState* race, bool isReduced);

    // The printer's translation of a text of its own.
    static QString text(const char* source, const char* comment = nullptr);

    // The kind of an event line the caller gives none for, read from the
    // event's flags and channels.
    uint kindOf(const Entities::Event& event) const;

    QString kindCode(uint kind) const;
    QString typeLabel(uint logicalChannel, uint flags) const;
    QString channelLabel(uint logicalChannel, uint flags, bool isTubeBlank) const;

private:
    int programType() const;
    bool isProgram(int type) const { return programType() == type; }
    bool isVintageCarsPcOnline() const;
    QString statusTypeLabel(uint logicalChannel, uint flags, bool& isStatus) const;
    QString specialTypeLabel(uint logicalChannel, bool& isSpecial) const;
    QString specialChannelLabel(uint logicalChannel, bool& isSpecial) const;

    const RaceState* m_race;
    bool m_isReduced;
};

} // namespace Kx::Qiv3::UI
