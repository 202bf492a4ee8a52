#pragma once

// A parallel slalom race on a real race file, opened as the application
// opens it, with its printer and serial lines in the test's hands.
#include "../events/eventsfixture.h"
#include "../race/racefilefixture.h"
#include "madeoutputs.h"
#include "paperrecorder.h"
#include "recordingserial.h"

#include "core/corecontext.h"
#include "core/workermailboxes.h"
#include "events/raweventslistmodel.h"
#include "prgs/parallelslalom/parallelslalomthread.h"
#include "prgs/parallelslalom/prgparallelslalom.h"
#include "printer/printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

class ParallelSlalomTest : public RaceFileTest
{
protected:
    void SetUp() override
    {
        RaceFileTest::SetUp();
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
    }

    void TearDown() override
    {
        UI::RawEventsListModel::clearAllEvents();
        if (m_race)
            close(m_race);
        UI::CoreContext::setOpenRace(nullptr);
        UI::CoreContext::setMailboxes(nullptr);
        m_mailboxes.deleteMailboxes();
        RaceFileTest::TearDown();
    }

    // A race of the configuration code opened as the application opens it
    // (new, or recalled from the file); a code of no configuration
    // ("PS_Z...") is carried as a parallel slalom code.
    UI::PrgParallelSlalom& open(const QString& code, bool isNew = true)
    {
        if (!m_entity || m_code != code) {
            m_entity = storeRaceOfCode(code, QStringLiteral("PS_SN"));
            m_code = code;
        }
        if (m_race)
            closeRace();
        m_race = QSharedPointer<UI::RunningRace>::create(nullptr, m_entity, isNew);
        m_race->setOutputs(&printer, &serial);
        UI::CoreContext::setOpenRace(m_race);
        m_race->openRace(QString(), false);
        auto* program = qobject_cast<UI::PrgParallelSlalom*>(m_race->program());
        if (!program)
            throw std::runtime_error("no parallel slalom program");
        return *program;
    }

    // The program with a worker of its own, whose state the test sets.
    UI::ParallelSlalomThread& giveWorker(UI::PrgParallelSlalom& program)
    {
        program.setParallelSlalomThread(std::make_unique<UI::ParallelSlalomThread>(&program));
        return *program.parallelSlalomThread();
    }

    void closeRace()
    {
        UI::CoreContext::setOpenRace(nullptr);
        close(m_race);
    }

    UI::RunningRace& race() const { return *m_race; }
    UI::RunningDisplayboard& board() const { return *UI::boardsOf(*m_race); }
    UI::Sema& light() const { return *UI::lightOf(*m_race); }

    // The printed pieces, as "mode/attribute:text" (the large line feed is
    // mode 0, attribute 0).
    std::vector<std::string> printed() const
    {
        std::vector<std::string> pieces;
        for (const UI::TestPaper::PaperRecorder::Piece& piece : paper.pieces())
            pieces.push_back(((piece.largeLF ? QStringLiteral("0/0:") : QStringLiteral("1/2:")) + piece.text)
                                 .toStdString());
        return pieces;
    }

    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
    UI::TestSerial::RecordingSerial serial;
    TestBufferOwner buffers;
    Entities::EntityPtr<Entities::Race> m_entity;
    QString m_code;
    QSharedPointer<UI::RunningRace> m_race;

private:
    UI::WorkerMailboxes m_mailboxes;
};

} // namespace Kx::Qiv3::Test
