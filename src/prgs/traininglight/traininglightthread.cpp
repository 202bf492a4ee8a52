/*
 * Sets up the training light's worker on the shared TrainingWorker. The static twin tells the base
 * how many rows there are, which page signals lead to which slots, and which worker signals carry
 * the row texts. The constructor connects all this and clears the rows once the base part exists.
 */
#include "prgs/traininglight/traininglightthread.h"

#include "prgs/logcategories.h"
#include "prgs/traininglight/prgtraininglight.h"

namespace Kx::Qiv3::UI {

namespace {

const TrainingWorker::WorkerTwin& trainingLightTwin()
{
    // These signatures are plain text matched at run time: a slot that is renamed or gets other
    // parameters still compiles, but its connection then fails.
    static const TrainingWorker::WorkerTwin twin{
        TrainingLightThread::RowCount,
        true,
        {
            {SIGNAL(checkInfoFocus(int, QVariant)), SLOT(onInfoCheckFocus(int, QVariant))},
            {SIGNAL(checkBibNumberFocus(int, QVariant)), SLOT(onBibNumberCheckFocus(int, QVariant))},
            {SIGNAL(checkTimeFocus(int, QVariant)), SLOT(onTimeCheckFocus(int, QVariant))},
            {SIGNAL(checkRunFocus(int, QVariant)), SLOT(onRunCheckFocus(int, QVariant))},
            {SIGNAL(declareDNF(int)), SLOT(onDeclareDNF(int))},
            {SIGNAL(declareAnnul(int)), SLOT(onDeclareAnnul(int))},
            {SIGNAL(declareDNS()), SLOT(onDeclareDNS())},
            {SIGNAL(declareMissedGate(int, int, int)), SLOT(onDeclareMissedGate(int, int, int))},
            {SIGNAL(declareDSQ(int, int, int)), SLOT(onDeclareDSQ(int, int, int))},
        },
        {SIGNAL(statusChanged(int, int)), SIGNAL(bibNumberChanged(int, QString)), SIGNAL(runChanged(int, QString)),
         SIGNAL(timeChanged(int, QString)), SIGNAL(infoChanged(int, QString)), SIGNAL(lapDataChanged(int, QString)),
         SIGNAL(speedDataChanged(int, QString))},
    };
    return twin;
}

} // namespace

TrainingLightThread::TrainingLightThread(PrgTrainingLight* program, QObject* form, QObject* parent)
    : TrainingWorker(program, form, trainingLightTwin()), m_program(program)
{
    setParent(parent);
    // Must run here and not in the base constructor, where neither this class's slots nor its
    // emitEmptyTexts() can be reached yet.
    connectAndClearRows();
}

TrainingLightThread::~TrainingLightThread()
{
    qCDebug(lcPrgs) << "********~TrainingLightThread********";
}

// Leaves the status and the stop rank as they are.
void TrainingLightThread::emitEmptyTexts(int row)
{
    emit bibNumberChanged(row, QString());
    emit runChanged(row, QString());
    emit timeChanged(row, QString());
    emit lapDataChanged(row, QString());
    emit speedDataChanged(row, QString());
    emit infoChanged(row, QString());
}

} // namespace Kx::Qiv3::UI
