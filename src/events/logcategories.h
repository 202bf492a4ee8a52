#pragma once

#include <QLoggingCategory>

// The messages of the timing events, named "qiv.events" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcEvents)
