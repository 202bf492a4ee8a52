#pragma once

#include <QLoggingCategory>

// The messages of the race data models, named "qiv.racedata" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcRaceData)
