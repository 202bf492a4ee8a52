#pragma once

// A parallel slalom race on a real race file, opened as the application
// opens it, with its printer and serial lines in the test's hands.
#include "programracefixture.h"

#include "core/workermailboxes.h"
#include "prgs/parallelslalom/parallelslalomthread.h"
#include "prgs/parallelslalom/prgparallelslalom.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

class ParallelSlalomTest : public ProgramRaceTest
{
protected:
    void SetUp() override
    {
        ProgramRaceTest::SetUp();
        m_mailboxes.createMailboxes();
        UI::CoreContext::setMailboxes(&m_mailboxes);
    }

    void TearDown() override
    {
        closeAll();
        UI::CoreContext::setMailboxes(nullptr);
        m_mailboxes.deleteMailboxes();
        RaceFileTest::TearDown();
    }

    // A race of the configuration code opened as the application opens it
    // (new, or recalled from the file); a code of no configuration
    // ("PS_Z...") is carried as a parallel slalom code.
    UI::PrgParallelSlalom& open(const QString& code, bool isNew = true)
    {
        auto* program = qobject_cast<UI::PrgParallelSlalom*>(openRaceOfCode(code, QStringLiteral("PS_SN"), isNew));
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

private:
    UI::WorkerMailboxes m_mailboxes;
};

} // namespace Kx::Qiv3::Test
