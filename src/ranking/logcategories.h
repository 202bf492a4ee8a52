#pragma once

#include <QLoggingCategory>

// The messages of results and ranking, named "qiv.ranking" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcRanking)
