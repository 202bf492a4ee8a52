#include "prgs/vintagecarstraining/prgvintagecarstraining.h"

#include "prgs/logcategories.h"
#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"
#include "race/runningrace.h"
#include "race/settingtext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMutexLocker>

#include <limits>

namespace Kx::Qiv3::UI {

PrgVintageCarsTraining::PrgVintageCarsTraining(QObject* parent) : TimingProgram(parent) {}

QStringList PrgVintageCarsTraining::publishedNames()
{
    return {QStringLiteral("prgVintageCarsTraining")};
}

PrgVintageCarsTraining::~PrgVintageCarsTraining() = default;

void PrgVintageCarsTraining::setVintageCarsTrainingThread(std::unique_ptr<VintageCarsTrainingThread> worker)
{
    m_vintageCarsTrainingThread = std::move(worker);
}

QVector<PrgVintageCarsTraining::TubePair> PrgVintageCarsTraining::tubesSequence() const
{
    QMutexLocker lock(&m_tubesMutex);
    return m_tubesSequence;
}

void PrgVintageCarsTraining::setTubesSequence(const QVector<TubePair>& sequence)
{
    QMutexLocker lock(&m_tubesMutex);
    m_tubesSequence = sequence;
}

void PrgVintageCarsTraining::showRunningTimeVintageCarsTraining(uint slot)
{
    Q_UNUSED(slot);
    ++m_runningTimeRefreshes;
}

namespace {

const QString TubesSequenceKey = QStringLiteral("TubesSequence");

QString tubesSequenceText(const QVector<PrgVintageCarsTraining::TubePair>& sequence)
{
    QJsonArray pairs;
    for (const PrgVintageCarsTraining::TubePair& pair : sequence)
        pairs.append(QJsonObject{{QStringLiteral("fromTube"), pair.fromTube}, {QStringLiteral("toTube"), pair.toTube}});
    return QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact));
}

int tubeOf(const QJsonObject& pair, const char* name)
{
    const boost::optional<qint64> tube = SettingText::integerOf(pair.value(QLatin1String(name)));
    return tube && *tube >= std::numeric_limits<int>::min() && *tube <= std::numeric_limits<int>::max() ? int(*tube)
                                                                                                         : 0;
}

// The sequence of a "TubesSequence" text; none when the text is no list
// (logged).
boost::optional<QVector<PrgVintageCarsTraining::TubePair>> tubesSequenceOf(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCWarning(lcPrgs) << "Tube sequence kept: the text is no list:" << text.left(80);
        return boost::none;
    }
    QVector<PrgVintageCarsTraining::TubePair> sequence;
    for (const QJsonValue& element : document.array()) {
        const QJsonObject pair = element.toObject();
        sequence.append({tubeOf(pair, "fromTube"), tubeOf(pair, "toTube")});
    }
    return sequence;
}

} // namespace

void PrgVintageCarsTraining::saveSettings(RunningRace& race) const
{
    race.saveValue(TubesSequenceKey, tubesSequenceText(tubesSequence()));
}

void PrgVintageCarsTraining::loadSettings(RunningRace& race, const QVariant& idRace)
{
    const QString text = race.loadStringValue(idRace, TubesSequenceKey, QString());
    if (text.isEmpty())
        return;
    if (const auto sequence = tubesSequenceOf(text))
        setTubesSequence(*sequence);
}

} // namespace Kx::Qiv3::UI
