#pragma once

#include "prgs/training/trainingworker.h"

#include <QVariantList>

namespace Kx::Qiv3::UI {

class PrgVintageCarsTraining;

// The worker of the vintage cars training program: sixty display rows,
// each with its car's laps, trial and reference time.
class VintageCarsTrainingThread : public TrainingWorker
{
    Q_OBJECT

public:
    static constexpr int RowCount = 60;

    // form: the program page; the worker is made without parent.
    VintageCarsTrainingThread(PrgVintageCarsTraining* program, QObject* form, QObject* parent = nullptr);
    ~VintageCarsTrainingThread() override;

signals:
    void lapTimeChanged(int index, QString text);
    void avgDevChanged(int index, QString text);
    void sumDevChanged(int index, QString text);
    void lapsChanged(int index, QVariantList laps);
    void currentTrialChanged(int index, QString text);
    void currentReferenceTimeChanged(int index, QString text);

protected:
    void emitEmptyTexts(int row) override;
    const char* loopName() const override
    {
        return "Kx::Qiv3::UI::VintageCarsTrainingThread::crnVintageCarsTraining";
    }
    // The passage's kind from the race's tube sequence: a lap or an arrival
    // of the car whose last passage was the segment's start tube, or the
    // start of a new car at the first segment's tube.
    bool classifyEvent(EventPtr& event, int& kind) override;
    int freedRowAfterRemove(int row) const override;
    void emitClearedTopRow(qint64 baseTime) override;
    bool followsRaceRun() const override { return false; }

private:
    bool takesRowPassage(EventPtr& event, int tube);

    PrgVintageCarsTraining* m_program;
};

} // namespace Kx::Qiv3::UI
