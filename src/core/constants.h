#pragma once

#include <QString>

// Texts shared by many units. Inline variables give one object for the whole
// program, built from static literal data: initialising them allocates
// nothing and reads nothing from other units.
namespace Kx::Qiv3 {

// Race database files are named stem + "_" + creation time + "." + extension.
inline const QString RaceDatabaseFileStem = QStringLiteral("QivProDB");
inline const QString RaceDatabaseFileExtension = QStringLiteral("qdb");
// A parameter file with exactly this suffix is read as XML settings.
inline const QString ConfigurationFileExtension = QStringLiteral("qiv");

// Resource holding the script that builds the schema of a new race database.
inline const QString DatabaseBootstrapScriptResource = QStringLiteral(":/QivDB.sql");

// The module under which the user-interface documents import the program's
// own types.
inline constexpr const char* kQmlModuleUri = "corvantis.Qiv3";

// Values of the "Type" member in the header of the JSON link frames.
namespace MessageType {
inline const QString Ack = QStringLiteral("ACK");
inline const QString Commands = QStringLiteral("Commands");
inline const QString Sema = QStringLiteral("Sema");
inline const QString SemaAck = QStringLiteral("SemaACK");
inline const QString SemaError = QStringLiteral("SemaError");
inline const QString Events = QStringLiteral("Events");
inline const QString Groups = QStringLiteral("Groups");
inline const QString StartingLists = QStringLiteral("StartingLists");
inline const QString Athletes = QStringLiteral("Athletes");
inline const QString GroupBibs = QStringLiteral("GroupBibs");
inline const QString Displayboards = QStringLiteral("Displayboards");
inline const QString RunDefinitions = QStringLiteral("RunDefinitions");
inline const QString DualTimerItems = QStringLiteral("DualTimerItems");
} // namespace MessageType

} // namespace Kx::Qiv3
