#pragma once

#include "events/startlight.h"

#include <QString>
#include <QVector>

namespace Kx::Qiv3::UI::SemaSequences {

// The steps of a ready-made sequence type, in running order; empty for the
// personal types and for any value that is no sequence type.
QVector<StartLight::Interval> preset(int sequenceType);

// The display name (translated) and the start clock's identifier of a
// sequence type; empty for any value that is no sequence type.
QString name(int sequenceType);
QString id(int sequenceType);

// The types that have a ready-made sequence, in the order the editor offers
// them.
QVector<int> presetTypes();

} // namespace Kx::Qiv3::UI::SemaSequences
