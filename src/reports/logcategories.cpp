/*
 * Defines the logging category that the reports' messages are sent to.
 */
#include "reports/logcategories.h"

Q_LOGGING_CATEGORY(lcReports, "qiv.reports")
