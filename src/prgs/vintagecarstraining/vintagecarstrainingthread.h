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
};

} // namespace Kx::Qiv3::UI
