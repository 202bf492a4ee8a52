/*
 * Finds programs in one constant table, either by their exact code or by the code that begins a
 * longer one. The pointers handed out lead into that table: they stay valid while the program runs
 * and must not be deleted, and null means no match. Type and display name are read from the row
 * found.
 */
#include "core/programcodes.h"

#include "core/raceparameters.h"

#include <QCoreApplication>

namespace Kx::Qiv3::UI::ProgramCodes {

namespace {

// The names keep the translation context of the channel and configuration
// names, where their translations are.
const char* const NameContext = "Kx::Qiv3::UI::Utils";

// PC-online and vintage cars run the same program; the stopwatch code names
// a program but no race is made of it.
const ProgramCode Programs[] = {
    {"SI", RaceParameters::SingleStartProgram, QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Single Starts")},
    {"GS", RaceParameters::GroupStartProgram, QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Group Starts")},
    {"PC", RaceParameters::PcOnlineProgram, QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "PC-Online")},
    {"SS", RaceParameters::SimpleStopwatchProgram, QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Simple Stopwatch")},
    {"SJ", RaceParameters::ShowJumpingProgram, QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Show Jumping")},
    {"PS", RaceParameters::ParallelSlalomProgram, QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Parallel Slalom")},
    {"DT", RaceParameters::DualTimerProgram, QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Dual Timer")},
    {"SW", RaceParameters::SwimmingProgram, QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Swimming")},
    {"TL", RaceParameters::TrainingLightProgram, QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Training Light")},
    {"AS", RaceParameters::PcOnlineProgram, QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Vintage Cars")},
    {"VT", RaceParameters::VintageCarsTrainingProgram,
     QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Vintage Cars Training")},
    {"ST", RaceParameters::NoProgramType, QT_TRANSLATE_NOOP("Kx::Qiv3::UI::Utils", "Stopwatch")},
};

bool isRaceProgram(const ProgramCode& program)
{
    return program.type != RaceParameters::NoProgramType;
}

} // namespace

// Compares the whole code, case included: "SW" finds swimming, while "SW_MA" and "sw" find
// nothing.
const ProgramCode* find(const QString& idProgram)
{
    for (const ProgramCode& program : Programs) {
        if (idProgram == QLatin1String(program.id))
            return &program;
    }
    return nullptr;
}

const ProgramCode* findRaceProgram(const QString& code)
{
    for (const ProgramCode& program : Programs) {
        // The codes in the table are distinct and equally long, so at most one row can match and
        // the row order does not matter. "ST_1" gives null, because the "ST" row is passed over.
        if (isRaceProgram(program) && code.startsWith(QLatin1String(program.id)))
            return &program;
    }
    return nullptr;
}

int typeOf(const QString& idProgram)
{
    const ProgramCode* program = find(idProgram);
    // The way back from type to code is not unique: "PC" and "AS" give the same type, and "ST"
    // gives the same answer as an unknown code.
    return program ? program->type : RaceParameters::NoProgramType;
}

QString displayName(const ProgramCode* program)
{
    // Translated on every call, so the name follows the translators installed at that moment; the
    // table holds source text only. Without a translation the source text comes back.
    return program ? QCoreApplication::translate(NameContext, program->name) : QString();
}

} // namespace Kx::Qiv3::UI::ProgramCodes
