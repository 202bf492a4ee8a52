// The lamp-key dialog of the automatic modes: the light's box shows the
// repetition time, the start time, the sequence and the light's state on
// the soft keys, and each key changes one of them, until F5 or the menu
// key. The boxes are the application's; the dialog asks them without any
// lock of the light held, so that the pass goes on while the operator
// thinks.
#include "devices/sema.h"

#include "core/datetime.h"
#include "devices/semasequences.h"

#include <QMutexLocker>

#include <atomic>

namespace Kx::Qiv3::UI {

namespace {

std::atomic<const Sema::DialogBoxes*> installedDialogBoxes{nullptr};

constexpr uint DialogTimePrecision = 37;
constexpr uint InputTimeFormat = 0x4025;
constexpr int LastStepType = SemaEnum::SEMA_SEQUENCE_PERSONAL_2;

QString labelled(const QString& label, const QString& value)
{
    return label + QStringLiteral(":") + value;
}

} // namespace

void Sema::setDialogBoxes(const DialogBoxes* boxes)
{
    installedDialogBoxes.store(boxes);
}

// Under the main lock: what the soft keys show now.
QStringList Sema::dialogLabels()
{
    QMutexLocker lock(&m_lightMutex);
    const QString onOff = isOff() ? tr("OFF") : tr("ON");
    if (sequenceMode() != SemaEnum::SEQUENCE_MODE_AUTO)
        return {QString(), QString(), QString(), onOff, tr("Quit")};
    const QString none = QStringLiteral("--:--:--");
    const auto repetition = m_repetitionTimes.constFind(firstListType());
    const QString repetitionText = repetition != m_repetitionTimes.cend()
                                       ? DateTime::displayCronoTime(qlonglong(*repetition), DialogTimePrecision)
                                       : none;
    const QString startText =
        m_startTime ? DateTime::displayCronoTime(qlonglong(*m_startTime), DialogTimePrecision) : none;
    const int type = m_sequenceTypes.value(m_currentListPosition, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
    return {labelled(tr("Rep"), repetitionText), labelled(tr("Time"), startText),
            labelled(tr("Seq"), SemaSequences::name(type)), onOff, tr("Quit")};
}

void Sema::modifyAutoSequence()
{
    {
        QMutexLocker lock(&m_lightMutex);
        const SemaEnum::SemaSequenceMode mode = sequenceMode();
        if (!m_activationRequest
            || (mode != SemaEnum::SEQUENCE_MODE_AUTO && mode != SemaEnum::SEQUENCE_MODE_AUTOSTART))
            return;
    }
    const DialogBoxes* boxes = installedDialogBoxes.load();
    while (boxes && boxes->semaBox) {
        const int key = boxes->semaBox(dialogLabels());
        if (key == 0 || key == Qt::Key_F5 || key == MenuKey || key == Qt::Key_Escape)
            break;
        runDialogKey(key);
        calculateRepetitionTime();
    }
    QMutexLocker lock(&m_lightMutex);
    m_activationRequest.reset();
}

void Sema::runDialogKey(int key)
{
    const DialogBoxes* boxes = installedDialogBoxes.load();
    if (key == Qt::Key_F4) {
        changePause();
        return;
    }
    if (sequenceMode() != SemaEnum::SEQUENCE_MODE_AUTO)
        return;
    const auto askTime = [&](const QString& title, const boost::optional<qint64>& value,
                             boost::optional<qint64>* typed) {
        if (!boxes || !boxes->inputTime)
            return false;
        QString text = DateTime::displayTime(qlonglong(value.value_or(0)), InputTimeFormat);
        const int answer = boxes->inputTime(title, text, &text);
        if (answer == 0 || answer == Qt::Key_F5 || answer == Qt::Key_Escape)
            return false;
        qint64 ticks = 0;
        if (DateTime::stringToTimeWithPoint(text, ticks, false, ':', '.'))
            *typed = ticks;
        return true;
    };
    switch (key) {
    case Qt::Key_F1: {
        boost::optional<qint64> typed;
        if (!askTime(tr("Repetition time"), repetitionTime(), &typed))
            return;
        const QVariant value = typed ? QVariant(qlonglong(*typed)) : QVariant();
        // No lock here: a refused time shows a box, and each call locks for
        // itself.
        if (!isOff()) {
            // Setting the time stops the run; it starts again as switching
            // on does.
            setRepetitionTime(value);
            restartStoppedAutomatic();
        } else {
            changeRepetitionTimeWhenIsOff(value);
            startSequenceCyclic();
        }
        return;
    }
    case Qt::Key_F2: {
        boost::optional<qint64> typed;
        if (!askTime(tr("Start time"), startTime(), &typed) || !typed || *typed == 0)
            return;
        QMutexLocker lock(&m_lightMutex);
        const bool wasOn = !isOff();
        setStartTime(QVariant(qlonglong(*typed)));
        setStartDate(QVariant(qlonglong(DateTime::getDate())));
        if (wasOn)
            startSequence(false, 0);
        return;
    }
    case Qt::Key_F3: {
        QMutexLocker lock(&m_lightMutex);
        const int type = m_sequenceTypes.value(m_currentListPosition, SemaEnum::SEMA_SEQUENCE_ALPINE_SKI);
        const int next = type >= SemaEnum::SEMA_SEQUENCE_ALPINE_SKI && type < LastStepType ? type + 1
                                                                                            : SemaEnum::SEMA_SEQUENCE_ALPINE_SKI;
        m_sequenceTypes.insert(m_currentListPosition, next);
        return;
    }
    default:
        return;
    }
}

} // namespace Kx::Qiv3::UI
