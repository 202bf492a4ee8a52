#pragma once

#include <QCoreApplication>
#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The box in which the operator types the bib that a bib's events go to,
// asked from a worker's thread. Each program decides what a number out of
// the athletes' range does.
class SubstituteBox
{
    Q_DECLARE_TR_FUNCTIONS(SubstituteBox)

public:
    struct Answer
    {
        // Ok or a confirmation key: Cancel, Escape and a box that could not
        // be shown leave the events where they are.
        bool confirmed = false;
        // The number typed; none when the text read as no number.
        boost::optional<uint> number;
    };

    // "Substitute N.<number> with N.", the box opened with the text offered.
    static Answer ask(uint number, const QString& offered);
    // A number that names an athlete: 0 and numbers above the limit do not.
    static bool isAthleteNumber(uint number);
};

} // namespace Kx::Qiv3::UI
