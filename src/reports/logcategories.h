#pragma once

#include <QLoggingCategory>

// The messages of the reports, named "qiv.reports" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcReports)
