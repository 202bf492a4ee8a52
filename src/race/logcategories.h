#pragma once

#include <QLoggingCategory>

// The messages of the running race, named "qiv.race" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcRace)
