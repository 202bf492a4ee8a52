#pragma once

// A race of a program's configuration on a real race file, opened as the
// application opens it, with its printer and serial lines in the test's
// hands.
#include "../events/eventsfixture.h"
#include "../race/racefilefixture.h"
#include "madeoutputs.h"
#include "paperrecorder.h"
#include "recordingserial.h"

#include "core/corecontext.h"
#include "events/raweventslistmodel.h"
#include "printer/printer.h"
#include "racedata/startinglistslistmodelex.h"

#include <QUuid>

#include <initializer_list>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

class ProgramRaceTest : public RaceFileTest
{
protected:
    void TearDown() override
    {
        closeAll();
        RaceFileTest::TearDown();
    }

    // Ends what a case left: the buffered impulses and the open race.
    void closeAll()
    {
        UI::RawEventsListModel::clearAllEvents();
        if (m_race)
            close(m_race);
        UI::CoreContext::setOpenRace(nullptr);
    }

    // A race of the configuration code opened as the application opens it
    // (new, or recalled from the file), after the race opened before is
    // closed; a code no configuration has ("XX_Z...") is carried on a race
    // of the stand-in's program. The race's program object.
    UI::TimingProgram* openRaceOfCode(const QString& code, const QString& standIn, bool isNew)
    {
        if (!m_entity || m_code != code) {
            m_entity = storeRaceOfCode(code, standIn);
            m_code = code;
        }
        if (m_race)
            closeRace();
        m_race = QSharedPointer<UI::RunningRace>::create(nullptr, m_entity, isNew);
        m_race->setOutputs(&printer, &serial);
        UI::CoreContext::setOpenRace(m_race);
        m_race->openRace(QString(), false);
        return m_race->program();
    }

    // The run's starting list stored in the race file, one row per bib in
    // this order, and read again by the open race's starting list.
    void storeStartingList(uint run, std::initializer_list<int> bibs)
    {
        int row = 1;
        for (const int bib : bibs)
            exec(QStringLiteral("INSERT INTO StartingLists (idStartingList, idRace, BibNumber, Run, RowIndex) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {QUuid::createUuid().toString(QUuid::WithoutBraces), m_entity->idRace(), bib, run, row++});
        m_race->startingListModel()->refresh();
    }

    void closeRace()
    {
        UI::CoreContext::setOpenRace(nullptr);
        close(m_race);
    }

    UI::RunningRace& race() const { return *m_race; }
    UI::RunningDisplayboard& board() const { return *UI::boardsOf(*m_race); }
    UI::Sema& light() const { return *UI::lightOf(*m_race); }

    // The stored settings of the race among keys, as sqlite3 reads them:
    // "Key=Value" by key, separated by blanks.
    std::string storedSettings(const QStringList& keys) const
    {
        return sqlite3(QStringLiteral("SELECT group_concat(ParameterName || '=' || DataValue, ' ') FROM "
                                      "(SELECT ParameterName, DataValue FROM Settings WHERE idRace = '%1' AND "
                                      "ParameterName IN ('%2') ORDER BY ParameterName)")
                           .arg(m_entity->idRace().toString(), keys.join(QStringLiteral("', '"))));
    }

    // The pieces printed since the paper was cleared: "0/0:" before a piece
    // of a paper feed, "1/2:" before the others.
    std::vector<std::string> printedPieces() const
    {
        std::vector<std::string> printed;
        for (const UI::TestPaper::PaperRecorder::Piece& piece : paper.pieces())
            printed.push_back(((piece.largeLF ? QStringLiteral("0/0:") : QStringLiteral("1/2:")) + piece.text)
                                  .toStdString());
        return printed;
    }

    UI::Printer printer;
    UI::TestPaper::PaperRecorder paper{printer};
    UI::TestSerial::RecordingSerial serial;
    TestBufferOwner buffers;
    Entities::EntityPtr<Entities::Race> m_entity;
    QString m_code;
    QSharedPointer<UI::RunningRace> m_race;
};

} // namespace Kx::Qiv3::Test
