/*
 * Formats a speed as fixed-point text, with a point in every locale.
 */
#include "core/speedtext.h"

namespace Kx::Qiv3 {

namespace {
constexpr int SpeedDecimals = 3;
} // namespace

QString speedText(double speed)
{
    return QString::number(speed, 'f', SpeedDecimals);
}

} // namespace Kx::Qiv3
