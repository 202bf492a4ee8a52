#pragma once

#include "core/entities/entityptr.h"

class QString;

namespace Kx::Qiv3::Entities {
class Race;
}

namespace Kx::Qiv3::UI {

// Opens the race the screens chose as the running race; the application
// object is the one the program installs on its races model.
class RaceOpener
{
public:
    // A stored race, opened as it is.
    virtual void openRecalledRace(const Entities::EntityPtr<Entities::Race>& race) = 0;
    // A race just created, opened with the settings of a configuration file
    // (none for the configuration's defaults); printData asks for the race
    // header on the printer.
    virtual void openCreatedRace(const Entities::EntityPtr<Entities::Race>& race, const QString& configFile,
                                 bool printData) = 0;

protected:
    ~RaceOpener() = default;
};

} // namespace Kx::Qiv3::UI
