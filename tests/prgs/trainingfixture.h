#pragma once

// A training light or vintage cars training race on a real race file, opened
// as the application opens it, with the simple stopwatch tests' mailboxes,
// scheduler registrations, keypads, printer and serial lines.
#include "simplestopwatchfixture.h"

#include "prgs/training/prgtraining.h"
#include "prgs/training/trainingworker.h"
#include "prgs/traininglight/prgtraininglight.h"
#include "prgs/traininglight/traininglightthread.h"
#include "prgs/vintagecarstraining/prgvintagecarstraining.h"
#include "prgs/vintagecarstraining/vintagecarstrainingthread.h"

#include <stdexcept>

namespace Kx::Qiv3::Test {

class TrainingTest : public SimpleStopwatchTest
{
protected:
    // A race of the code ("TL_..." or "VT_..."; "TL_ZZ" and "VT_ZZ" are codes
    // of no configuration) opened as the application opens it.
    UI::PrgTraining& openTraining(const QString& code, bool isNew = true)
    {
        const QString standIn = code.startsWith(QLatin1String("VT")) ? QStringLiteral("VT_TR") : QStringLiteral("TL_TR");
        auto* program = qobject_cast<UI::PrgTraining*>(openProgram(code, isNew, standIn));
        if (!program)
            throw std::runtime_error("no training program");
        return *program;
    }

    // The program's worker on its own thread, running: the first showing of
    // the page makes it paused, the second runs it.
    UI::TrainingWorker* runningWorker(UI::PrgTraining& program, QObject& page)
    {
        program.init(&page);
        program.init(&page);
        return program.trainingWorker();
    }

    // A worker of the open program without a thread of its own, bound to
    // the page.
    UI::TrainingWorker& makeWorker(UI::PrgTraining& program, QObject* page = nullptr)
    {
        if (auto* light = qobject_cast<UI::PrgTrainingLight*>(&program)) {
            light->setTrainingLightThread(std::make_unique<UI::TrainingLightThread>(light, page));
            return *light->trainingLightThread();
        }
        auto* vintage = qobject_cast<UI::PrgVintageCarsTraining*>(&program);
        vintage->setVintageCarsTrainingThread(std::make_unique<UI::VintageCarsTrainingThread>(vintage, page));
        return *vintage->vintageCarsTrainingThread();
    }
};

} // namespace Kx::Qiv3::Test
