/*
 * Defines the logging category that the header only declares.
 */
#include "db/logcategories.h"

Q_LOGGING_CATEGORY(lcDb, "qiv.db")
