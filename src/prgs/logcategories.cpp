/*
 * Defines the logging category that the timing programs' messages go through.
 */
#include "prgs/logcategories.h"

Q_LOGGING_CATEGORY(lcPrgs, "qiv.prgs")
