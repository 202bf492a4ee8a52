#pragma once

// A show jumping race on a real race file, opened as the application opens
// it (in the standard or the VARNOK edition), with the stopwatch tests'
// mailboxes, scheduler registrations and keypads in the test's hands.
#include "simplestopwatchfixture.h"

#include "core/entities/rundefinition.h"
#include "prgs/showjumping/prgshowjumping.h"
#include "prgs/showjumping/showjumpingthread.h"
#include "racedata/rundefinitionslistmodelex.h"
#include "core/mailboxcommand.h"
#include "core/utils.h"

#include <QThread>

#include <stdexcept>

namespace Kx::Qiv3::Test {

class ShowJumpingTest : public SimpleStopwatchTest
{
protected:
    // A show jumping race opened as the application opens it (new, or
    // recalled from the file) in the edition given.
    UI::PrgShowJumping& openSj(bool isNew = true, Qiv3Enum::VersionType edition = Qiv3Enum::STANDARD_VERSION)
    {
        const QString code = QStringLiteral("SJ_SJ");
        if (!m_entity || m_code != code) {
            m_entity = storeRaceOfCode(code, code);
            m_code = code;
        }
        if (m_race)
            closeRace();
        m_race = QSharedPointer<UI::RunningRace>::create(nullptr, m_entity, isNew);
        UI::RunningRace::ApplicationState state;
        state.versionType = [edition] { return edition; };
        m_race->setApplicationState(state);
        m_race->setOutputs(&printer, &serial);
        UI::CoreContext::setOpenRace(m_race);
        m_race->openRace(QString(), false);
        auto* program = qobject_cast<UI::PrgShowJumping*>(m_race->program());
        if (!program)
            throw std::runtime_error("no show jumping program");
        return *program;
    }

    // A worker on its own thread first resets a new race's competitor (or
    // restores a recalled one's) and reloads the run the page asks for:
    // the test goes on once that is over, so that nothing of it clears
    // the buffers or the status the test sets. Over means: the start-up
    // done, the mailbox seen empty, and then a turn that found nothing.
    static void settleAfterStart(UI::ShowJumpingThread& worker)
    {
        QVariant a;
        QVariant b;
        ASSERT_TRUE(waitFor([&] {
            return worker.isStartedUp()
                   && !UI::Utils::findMailboxCommand(UI::ProgramWorkerMailbox, -1, a, b, false);
        })) << "the worker's start-up did not end";
        const quint64 idleBefore = worker.idleTurns();
        ASSERT_TRUE(waitFor([&] { return worker.idleTurns() > idleBefore; }))
            << "the worker did not come back to an empty mailbox";
        ASSERT_NE(worker.status(), SJEnum::RESET_STATE);
    }

    UI::RunDefinitionsListModelEx& definitions() const { return *m_race->runDefinitionsModel(); }

    // A definition of the run whose Extra text is given as it is.
    void storeDefinition(uint run, const boost::optional<QString>& extra)
    {
        auto definition = Entities::EntityPtr<Entities::RunDefinition>::create(QVariant(newEventKey()));
        definition->setidRace(m_entity);
        definition->setRun(run);
        definition->setExtra(extra);
        if (!definitions().add(definition))
            throw std::runtime_error("definition refused");
    }

    // The Extra text of the run's definition, as sqlite3 reads it.
    std::string storedExtra(uint run) const
    {
        return sqlite3(QStringLiteral("SELECT Extra FROM RunDefinitions WHERE idRace = '%1' AND Run = %2")
                           .arg(m_entity->idRace().toString())
                           .arg(run));
    }
};

} // namespace Kx::Qiv3::Test
