/*
 * Builds the readings object and hands its ownership to the parent.
 */
#include "app/systemstatus.h"

namespace Kx::Qiv3::UI {

SystemStatus::SystemStatus(QObject* parent) : QObject(parent) {}

} // namespace Kx::Qiv3::UI
