#include "prgs/pconline/prgpconline.h"

namespace Kx::Qiv3::UI {

PrgPcOnline::PrgPcOnline(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
