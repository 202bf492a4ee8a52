#include "app/application.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace Kx::Qiv3::UI {

namespace {

// The pages on which a new race is set up before it exists.
const QStringList NewRacePages = {QStringLiteral("RaceConfigurationForm"), QStringLiteral("RaceDataForm"),
                                  QStringLiteral("ImportConfigurationFromRaceConfigurationForm")};

} // namespace

bool Application::isInRace() const
{
    return m_isInTimingMenu || isRaceExist();
}

// A race whose creation is given up leaves no file.
void Application::leavePage(const QString& pageName, bool isNewRace)
{
    if (isNewRace && NewRacePages.contains(pageName))
        abandonNewRace();
}

void Application::arriveHome(bool leftRace, bool enterInTimingMenu)
{
    if (leftRace)
        startThreads();
    saveIsInTimingMenu(enterInTimingMenu);
}

bool Application::canReturnToCurrentRace() const
{
    const auto* raceFiles = qobject_cast<const QAbstractItemModel*>(m_racesFileSystemListModel);
    return raceFiles && raceFiles->rowCount() > 0 && !m_lastRaceDB.isEmpty();
}

void Application::closeForQuit()
{
    closeThreads();
    closeRaceThreads();
    closeRace();
}

} // namespace Kx::Qiv3::UI
