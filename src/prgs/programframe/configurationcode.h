#pragma once

#include <QLatin1String>
#include <QString>

#include <cstddef>

namespace Kx::Qiv3::UI {

class RunningRace;

// The configuration code ("SI_AS", "PS_SN", ...) the race was created with;
// empty without a race, its record or a configuration.
QString configurationCodeOf(const RunningRace* race);

// One row of a program's configuration codes: the code, the configuration it
// selects and the preset that sets the program up for it.
template <typename Configuration, typename Preset>
struct CodeConfiguration
{
    const char* code;
    Configuration configuration;
    Preset preset;
};

// The row of the code in a program's table; null for a code of no
// configuration of the program.
template <typename Row, std::size_t Count>
const Row* codeConfigurationOf(const Row (&table)[Count], const QString& code)
{
    for (const Row& row : table) {
        if (code == QLatin1String(row.code))
            return &row;
    }
    return nullptr;
}

} // namespace Kx::Qiv3::UI
