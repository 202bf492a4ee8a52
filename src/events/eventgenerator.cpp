#include "events/eventgenerator.h"

namespace Kx::Qiv3::UI {

EventGenerator::EventGenerator(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
