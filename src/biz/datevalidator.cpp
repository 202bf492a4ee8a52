/*
 * Validates a typed date by parsing it; the parsed ticks are dropped.
 */
#include "biz/datevalidator.h"

#include "core/datetime.h"

namespace Kx::Qiv3::UI {

DateValidator::DateValidator(QObject* parent) : QValidator(parent) {}

QValidator::State DateValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    // An empty field passes, so a date can be left blank.
    if (input.isEmpty())
        return Acceptable;
    qint64 ticks = 0;
    QString corrected;
    if (DateTime::stringToDateWithPoint(input, ticks, '/', &corrected))
        return Acceptable;
    // Without a proposal from the parser the typed text stays as it is.
    if (!corrected.isEmpty())
        input = corrected;
    return Invalid;
}

} // namespace Kx::Qiv3::UI
