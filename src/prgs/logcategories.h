#pragma once

#include <QLoggingCategory>

// The messages of the timing programs, named "qiv.prgs" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcPrgs)
