#pragma once

#include "core/entities/entityptr.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class EventsListModelEx;
class RaceState;

// The pieces of the operator's bib entry on a track that both dual-lane
// programs share: reading the typed number, the searches that decide what
// it means, the "already used" question, and the correction of a track
// under way as it travels from the user-interface thread, where it is
// asked, to the worker, which applies it.
namespace BibEntry {

// An empty text, or one that is no number, is 0.
uint typedBib(const QString& text);

// Whether the bib has a start that counts in the run: not annulled,
// skipped, a skipped lap or a speed impulse.
bool hasValidStart(const EventsListModelEx& model, uint bibNumber, uint run);
// Whether the bib has a finish in the run that is neither annulled nor
// skipped.
bool hasValidFinish(const EventsListModelEx& model, const RaceState* race, uint bibNumber, uint run);
// Whether the bib left the run without a finish: a stop not arrived or
// disqualified, neither annulled, not started nor skipped.
bool isOutOfRun(const EventsListModelEx& model, const RaceState* race, uint bibNumber, uint run);

// The texts of the "already used" question, translated by the program.
struct UsedNumberTexts
{
    QString title;
    QString continueKey;
    QString modifyKey;
    QString attention;
};
// The operator chooses what becomes of a number already used in the run:
// Continue, confirmed, annuls every event of it in the run (each sent out
// as annulled with serialKind) and the entry goes on; Modify or Escape
// (or Continue not confirmed) keeps the old number: false; any other key
// goes on and leaves the events as they are.
bool confirmUsedNumber(EventsListModelEx& model, const RaceState* race, uint bibNumber, uint run,
                       const UsedNumberTexts& texts, char serialKind);

// A track's athlete corrected after the start: asked on the user-interface
// thread, applied by the worker between two impulses. An exchange swaps the
// two athletes of the pair; otherwise the new athlete, in newRun, takes the
// old one's place.
struct Correction
{
    int track = 0;
    uint oldBib = 0;
    uint newBib = 0;
    uint newRun = 0;
    bool isExchange = false;

    QVariant toVariant() const;
    // None for a value that is not a correction.
    static boost::optional<Correction> fromVariant(const QVariant& value);
};

// The number, run and flags of every event of two athletes, taken before a
// correction: whether the race file took part of it when it refused the
// rest.
class PairEvents
{
public:
    // A bib of 0 stands for no athlete.
    static PairEvents of(const EventsListModelEx& model, uint bibA, uint runA, uint bibB, uint runB);
    // Whether the model holds any of those events changed since.
    bool changedIn(const EventsListModelEx& model) const;

private:
    QMap<QString, QString> m_values;
};

} // namespace BibEntry
} // namespace Kx::Qiv3::UI
