/*
 * Accepts a typed text when it is empty or when DateTime can parse it.
 */
#include "biz/timevalidator.h"

#include "core/datetime.h"

namespace Kx::Qiv3::UI {

TimeValidator::TimeValidator(QObject* parent) : QValidator(parent) {}

QValidator::State TimeValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    if (input.isEmpty())
        return Acceptable;
    // The parser needs somewhere to write; the value is dropped.
    qint64 ticks = 0;
    return DateTime::stringToTimeWithPoint(input, ticks, false, ':', '.') ? Acceptable : Invalid;
}

} // namespace Kx::Qiv3::UI
