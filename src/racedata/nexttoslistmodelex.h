#pragma once

#include <QObject>

namespace Kx::Qiv3::UI {

class RunningRace;

// The next-to lists of a single-start or PC-online race ("NextToModel"). So
// far it has no rows and no list-calculation job; they come with the race
// data models.
class NextTosListModelEx : public QObject
{
    Q_OBJECT

public:
    explicit NextTosListModelEx(RunningRace* /*race*/, QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace Kx::Qiv3::UI
