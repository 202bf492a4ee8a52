#pragma once

#include <QMutex>
#include <QString>
#include <QVector>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class StartLight;

// The start light's lamps and time text as a program screen shows them:
// what changed since the last reading, so that the screen hears of a lamp
// or a text only when it changes (and of all of them after forget()). The
// status callback reads it on a cyclic task thread, init forgets it on the
// user-interface thread.
class StartLightLamps
{
public:
    enum Lamp { Red, Yellow, Green };
    struct LampSignal
    {
        Lamp lamp;
        bool isOn;
    };
    struct Change
    {
        // The lamp signals in the order they are to be emitted; empty when
        // the colour is the one shown.
        QVector<LampSignal> lamps;
        // The time text; none when it is the one shown.
        boost::optional<QString> text;
    };

    Change read(const StartLight& light);
    // The next reading reports every lamp and the text again.
    void forget();

    // The lamp signals of a colour (SemaEnum::SemaColor): the lamp that
    // lights first, then the others off.
    static QVector<LampSignal> lampsOf(int colour);

    // Emits a change through the program's three lamp signals and its time
    // signal.
    template <typename Program>
    static void publish(Program& program, const Change& change)
    {
        for (const LampSignal& lamp : change.lamps) {
            switch (lamp.lamp) {
            case Red: emit program.semaRedChanged(lamp.isOn); break;
            case Yellow: emit program.semaYellowChanged(lamp.isOn); break;
            case Green: emit program.semaGreenChanged(lamp.isOn); break;
            }
        }
        if (change.text)
            emit program.semaTimeChanged(*change.text);
    }

private:
    QMutex m_mutex;
    boost::optional<int> m_colour;
    boost::optional<QString> m_text;
};

} // namespace Kx::Qiv3::UI
