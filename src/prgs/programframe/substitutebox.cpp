/*
 * Asks for the replacement bib and returns the closing key and the typed text as two separate
 * answers, so a caller has to check both.
 */
#include "prgs/programframe/substitutebox.h"

#include "core/qiv3enum.h"
#include "events/eventslistmodelex.h"

namespace Kx::Qiv3::UI {

namespace {

// The substitute number is typed as at most this many digits.
constexpr int SubstituteDigits = 5;

} // namespace

SubstituteBox::Answer SubstituteBox::ask(uint number, const QString& offered)
{
    const QString title = tr("Substitute N.%1 with N.").arg(number);
    const QStringList softKeys{QString(), QString(), QString(), tr("Ok"), tr("Cancel")};
    QString text = offered;
    const int key = EventsListModelEx::askInput(title, text, softKeys, Qt::ImhDigitsOnly, SubstituteDigits, QString());
    Answer answer;
    // F4 stands for the fourth soft key, labelled Ok above.
    answer.confirmed = key == Qiv3Enum::QKEY_F4 || key == Qiv3Enum::QKEY_ENTER || key == Qiv3Enum::QKEY_RETURN;
    bool isNumber = false;
    // Empty or overflowing text gives no number, while a typed 0 gives 0, which isAthleteNumber()
    // turns down.
    const uint typed = text.trimmed().toUInt(&isNumber);
    if (isNumber)
        answer.number = typed;
    return answer;
}

bool SubstituteBox::isAthleteNumber(uint number)
{
    return number >= 1 && number <= uint(Qiv3Enum::QMAX_ATHLETE_NUMBER);
}

} // namespace Kx::Qiv3::UI
