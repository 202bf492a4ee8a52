#include "app/keyemitter.h"

namespace Kx::Qiv3::UI {

KeyEmitter::KeyEmitter(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
