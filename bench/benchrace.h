#pragma once

#include "benchdatabase.h"

#include "core/corecontext.h"
#include "core/entities/race.h"
#include "core/workermailboxes.h"
#include "race/runningrace.h"

#include <QDate>
#include <QDateTime>
#include <QSharedPointer>
#include <QTemporaryDir>

#include <functional>

// A race of a file of its own in a temporary folder, open in the program as
// the running race (with its program object and the mailboxes its workers
// post to) from construction to destruction. fill writes the file's rows
// before the race opens; prepare gives the race its models before it
// becomes the open race.
class BenchOpenRace
{
public:
    BenchOpenRace(const QString& fileName, const QString& raceKey,
                  const std::function<void(QSqlDatabase&)>& fill = {},
                  const std::function<void(Kx::Qiv3::UI::RunningRace&)>& prepare = {})
    {
        using namespace Kx::Qiv3;
        UI::CoreContext::setMailboxes(&m_mailboxes);
        const QString path = m_dir.filePath(fileName);
        BenchDatabase::openRaceFile(path, raceKey);
        if (fill)
            BenchDatabase::withFloorConnection(path, fill);
        auto entity = Entities::EntityPtr<Entities::Race>::create(QVariant(raceKey));
        entity->setRaceName(QStringLiteral("Bench race"));
        entity->setRaceDate(QDateTime(QDate(2026, 2, 14), QTime(10, 0)));
        m_race = QSharedPointer<UI::RunningRace>::create(nullptr, entity, false);
        m_race->createProgramObject();
        if (prepare)
            prepare(*m_race);
        UI::CoreContext::setOpenRace(m_race);
    }
    ~BenchOpenRace()
    {
        Kx::Qiv3::UI::CoreContext::setOpenRace(nullptr);
        m_race.reset();
        Kx::Qiv3::UI::CoreContext::setMailboxes(nullptr);
    }
    BenchOpenRace(const BenchOpenRace&) = delete;
    BenchOpenRace& operator=(const BenchOpenRace&) = delete;

    Kx::Qiv3::UI::RunningRace& race() const { return *m_race; }
    // A file of that name in the race's temporary folder.
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    Kx::Qiv3::UI::WorkerMailboxes m_mailboxes;
    QTemporaryDir m_dir;
    QSharedPointer<Kx::Qiv3::UI::RunningRace> m_race;
};
