#include "printer/printer.h"

namespace Kx::Qiv3::UI {

Printer::Printer(QObject* parent) : QObject(parent) {}

void Printer::loadSettings() {}

void Printer::printReleaseVersion() {}

} // namespace Kx::Qiv3::UI
