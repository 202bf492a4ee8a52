#pragma once

#include "prgs/training/trainingworker.h"

namespace Kx::Qiv3::UI {

class PrgTrainingLight;

// The worker of the training light program: six display rows, each with
// its athlete's free text.
class TrainingLightThread : public TrainingWorker
{
    Q_OBJECT

public:
    static constexpr int RowCount = 6;

    // form: the program page; the worker is made without parent.
    TrainingLightThread(PrgTrainingLight* program, QObject* form, QObject* parent = nullptr);
    ~TrainingLightThread() override;

public slots:
    virtual void onInfoCheckFocus(int row, QVariant value) { Q_UNUSED(row) Q_UNUSED(value) }
    virtual void onDeclareMissedGate(int bibNumber, int run, int row)
    {
        Q_UNUSED(bibNumber) Q_UNUSED(run) Q_UNUSED(row)
    }

signals:
    void infoChanged(int index, QString text);

protected:
    void emitEmptyTexts(int row) override;
};

} // namespace Kx::Qiv3::UI
