#pragma once

#include "prgs/training/trainingworker.h"

#include <QVariantList>
#include <QVariantMap>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

class PrgVintageCarsTraining;
class PrintOutput;
struct Result;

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

    // Every text of the row; a finished row 0 is re-armed for its car's next
    // run with the first trial.
    void showRow(int row) override;
    // The row's latest passage with its deviations and the trials of the
    // run; with output the passage goes out, and an arrival is followed by
    // the deviation printout.
    void showPassage(int row, bool output) override;
    // The trial the car drives and its reference time.
    void showCurrentTrial(int row);

    // The deviation printout of a car's run, as one block on the printer.
    // Without a passage, the latest one of the bib, run and channel; a
    // result is used only when it is that passage's, and its deviations
    // never: the block has the run's own, as the screen. Nothing without a
    // passage.
    void printAllData(uint bibNumber, uint run, uint logicalChannel, EventPtr passage,
                      const boost::optional<Result>& result);
    // Every trial of the race, the newest arrival first (a not-finished
    // one without times and passages); on the caller's thread.
    QVariantList allTrials() const;

    // The text cut to width, or filled with blanks up to it.
    static QString padRight(const QString& text, int width);
    // The text cut to width, or right-aligned in it with n blanks after it
    // (fewer when the field has no room for them).
    static QString padLeft(const QString& text, int n, int width);

public slots:
    // The arrival corrected through the events' own keypad correction.
    void onTimeCheckFocus(int row, QVariant value) override;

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
    void emitLapTimeText(int row, const QString& text) override { emit lapTimeChanged(row, text); }
    void showTrialOf(int row) override { showCurrentTrial(row); }
    bool showsTimeOfEmptyRace() const override { return false; }
    int entryStatus(RowEntry entry) const override;

private:
    bool takesRowPassage(EventPtr& event, int tube);

    // A passage's trial: its number and the key of its length.
    struct Trial
    {
        uint number = 1;
        int lengthKey = 1;
    };
    Trial trialOf(const Entities::Event& passage) const;
    // The trials list entry of a passage driven, and of a trial to drive.
    QVariantMap trialEntry(EventsListModelEx& model, const EventPtr& passage, const Result& times) const;
    QVariantMap trialPlaceholder(int trial) const;
    QVariantList trialsOfRun(EventsListModelEx& model, const Result& times) const;
    QVariantMap trialRecord(EventsListModelEx& model, const EventPtr& stop) const;
    QString speedsText(const Result& times) const;
    // The trial passages of the car's run, in the list's order: no start,
    // speed impulse, annulled, disqualified or skipped passage.
    QVector<EventPtr> trialPassages(EventsListModelEx& model, uint bibNumber, uint run) const;
    // The passage's signed deviation from its reference, in seconds.
    double passageDeviation(EventsListModelEx& model, const Result& times) const;
    // The time measured against the reference: the split in split
    // references, else the lap.
    boost::optional<qint64> trialTime(const Result& times) const;
    // A time as the trials list and the printout show it: trimmed, empty
    // without time.
    static QString trimmedTime(const boost::optional<qint64>& ticks);
    // A deviation rounded to one decimal, as the screen shows the average
    // and the printout the average and the sum; empty without one.
    static QString roundedDeviation(const boost::optional<double>& deviation);
    // The passage's times in its own run: the deviations the screen and the
    // paper show alike, also where the race adds its runs up.
    void runTimesOf(EventsListModelEx& model, const EventPtr& passage, Result& times) const;
    // The printout's summary: a given result when it is the passage's, yet
    // always with the run's own deviations.
    Result summaryTimes(EventsListModelEx& model, const EventPtr& passage,
                        const boost::optional<Result>& result) const;
    void emitEmptyResultTexts(int row);
    void outputPassage(int row, const DisplayRow& shown, const Result& times);
    // printAllData's block; the caller holds the printer's mutex.
    void printBlock(PrintOutput& printer, EventsListModelEx& model, const EventPtr& passage,
                    const boost::optional<Result>& result);
    void printTrialSection(PrintOutput& printer, EventsListModelEx& model, const EventPtr& trial);

    PrgVintageCarsTraining* m_program;
};

} // namespace Kx::Qiv3::UI
