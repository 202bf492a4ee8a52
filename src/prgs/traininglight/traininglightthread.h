#pragma once

#include "prgs/training/trainingworker.h"

namespace Kx::Qiv3::UI {

class PrgTrainingLight;
struct Result;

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

    // Every text of the row; a finished row 0 is re-armed for its athlete's
    // next start.
    void showRow(int row) override;
    void showPassage(int row, bool output) override;
    // The extra text of a start: a JSON object whose "Info" member is the
    // row's info, over the members of an earlier extra text.
    static QString buildInfoExtra(const QString& info, const QString& earlier);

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
    const char* loopName() const override { return "Kx::Qiv3::UI::TrainingLightThread::crnTrainingLight"; }
    bool classifyEvent(EventPtr& event, int& kind) override;
    bool replacesAutomaticDnf(EventPtr& event) override;
    QString startExtra(const DisplayRow& row) const override;
    int freedRowAfterRemove(int row) const override;
    bool followsRaceRun() const override { return true; }

private:
    PrgTrainingLight* m_program;
    void outputPassage(int row, const DisplayRow& shown, const Result& times);
    void printResultBlock(const DisplayRow& shown, const Result& times);
};

} // namespace Kx::Qiv3::UI
