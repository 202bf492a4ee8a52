#include "displayboard/cyclicdisplayboard.h"

namespace Kx::Qiv3::UI {

CyclicDisplayboard::CyclicDisplayboard(RunningRace* race, QObject* parent) : FunctionDisplayboard(race, parent) {}

} // namespace Kx::Qiv3::UI
