#pragma once

#include <QString>
#include <QtGlobal>

namespace Kx::Qiv3::UI {

// Installs the program's message handler once per process; the handler that
// was installed before keeps receiving every message.
void installLogMessageHandler();

// Writes one message as a log-file line and passes it on.
void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The pieces of one log-file line, exposed for the line format's tests.
QString logLevelName(QtMsgType type);
QString logFunctionField(const char* signature);
QString logEntityField(const char* signature);
QString formatLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message);

} // namespace Kx::Qiv3::UI
