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
    // row's info, over the other members of an earlier extra text (an
    // earlier text that is no JSON object is replaced).
    static QString buildInfoExtra(const QString& info, const boost::optional<QString>& extra);
    // The last row showing the athlete's run takes the info text; that row,
    // or -1 without one. The caller holds the row mutex.
    int setInfoOfAthlete(uint bibNumber, uint run, const QString& info);

public slots:
    // The info text of the row; it reaches the start's extra text.
    void onInfoCheckFocus(int row, QVariant value);
    // The time the row shows of its arrival, corrected.
    void onTimeCheckFocus(int row, QVariant value) override;
    // row -1: the given bib and run.
    void onDeclareMissedGate(int row, int bibNumber, int run);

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
    bool annulsStopBeforeDnf() const override { return true; }
    QString restoredInfo(const EventPtr& start) const override;
    int entryStatus(RowEntry entry) const override;

private:
    PrgTrainingLight* m_program;
    void outputPassage(int row, const DisplayRow& shown, const Result& times);
    void printResultBlock(const DisplayRow& shown, const Result& times);
    void declareMissedGate(int row, int bibNumber, int run);
};

} // namespace Kx::Qiv3::UI
