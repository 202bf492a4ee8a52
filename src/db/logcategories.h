#pragma once

#include <QLoggingCategory>

// The messages of the race database layer, named "qiv.db" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcDb)
