#pragma once

#include <QString>

namespace Kx::Qiv3::UI {

// One program of the system: its two-letter code (the `idProgram` of the
// race database and the first two letters of its configuration codes), the
// program type a race of it runs with (RaceParameters::ProgramType;
// NoProgramType for a code that names no race program) and its display name.
struct ProgramCode
{
    const char* id;
    int type;
    // Source text, translated in the context "Kx::Qiv3::UI::Utils".
    const char* name;
};

// The one table of program codes, types and names.
namespace ProgramCodes {

// The row of a program code; null for a code not in the table.
const ProgramCode* find(const QString& idProgram);
// The race program whose code begins a program or configuration code
// ("SW_MA" gives swimming); null when none does. Codes that name no race
// program are not looked at.
const ProgramCode* findRaceProgram(const QString& code);
// The program type of a code; NoProgramType for a code that names no race
// program.
int typeOf(const QString& idProgram);
// The translated display name; empty for null.
QString displayName(const ProgramCode* program);

} // namespace ProgramCodes
} // namespace Kx::Qiv3::UI
