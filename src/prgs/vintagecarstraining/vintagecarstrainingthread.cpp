#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"

#include "prgs/logcategories.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"

namespace Kx::Qiv3::UI {

namespace {

const TrainingWorker::WorkerTwin& vintageCarsTrainingTwin()
{
    static const TrainingWorker::WorkerTwin twin{
        VintageCarsTrainingThread::RowCount,
        false,
        {
            {SIGNAL(checkBibNumberFocus(int, QVariant)), SLOT(onBibNumberCheckFocus(int, QVariant))},
            {SIGNAL(checkTimeFocus(int, QVariant)), SLOT(onTimeCheckFocus(int, QVariant))},
            {SIGNAL(checkRunFocus(int, QVariant)), SLOT(onRunCheckFocus(int, QVariant))},
            {SIGNAL(declareDNF(int)), SLOT(onDeclareDNF(int))},
            {SIGNAL(declareAnnul(int)), SLOT(onDeclareAnnul(int))},
            {SIGNAL(declareDNS()), SLOT(onDeclareDNS())},
            {SIGNAL(declareDSQ(int, int, int)), SLOT(onDeclareDSQ(int, int, int))},
        },
        {SIGNAL(statusChanged(int, int)), SIGNAL(bibNumberChanged(int, QString)), SIGNAL(runChanged(int, QString)),
         SIGNAL(timeChanged(int, QString)), SIGNAL(lapTimeChanged(int, QString)),
         SIGNAL(lapDataChanged(int, QString)), SIGNAL(speedDataChanged(int, QString)),
         SIGNAL(avgDevChanged(int, QString)), SIGNAL(sumDevChanged(int, QString)),
         SIGNAL(lapsChanged(int, QVariantList)), SIGNAL(currentTrialChanged(int, QString)),
         SIGNAL(currentReferenceTimeChanged(int, QString))},
    };
    return twin;
}

} // namespace

VintageCarsTrainingThread::VintageCarsTrainingThread(PrgVintageCarsTraining* program, QObject* form, QObject* parent)
    : TrainingWorker(program, form, vintageCarsTrainingTwin())
{
    setParent(parent);
    connectAndClearRows();
}

VintageCarsTrainingThread::~VintageCarsTrainingThread()
{
    qCDebug(lcPrgs) << "********~VintageCarsTrainingThread********";
}

void VintageCarsTrainingThread::emitEmptyTexts(int row)
{
    emit bibNumberChanged(row, QString());
    emit runChanged(row, QString());
    emit timeChanged(row, QString());
    emit lapTimeChanged(row, QString());
    emit lapDataChanged(row, QString());
    emit speedDataChanged(row, QString());
    emit lapsChanged(row, QVariantList());
    emit currentTrialChanged(row, QString());
    emit currentReferenceTimeChanged(row, QString());
}

} // namespace Kx::Qiv3::UI
