#pragma once

#include "displayboard/functiondisplayboard.h"

namespace Kx::Qiv3::UI {

// The layer of the displayboard chain that keeps the boards' running times
// refreshed. So far it only passes the race on; the refresh comes with the
// dynamic pages.
class CyclicDisplayboard : public FunctionDisplayboard
{
    Q_OBJECT

public:
    explicit CyclicDisplayboard(RunningRace* race = nullptr, QObject* parent = nullptr);
};

} // namespace Kx::Qiv3::UI
