/*
 * Defines the logging category that the timing events' messages go through.
 */
#include "events/logcategories.h"

Q_LOGGING_CATEGORY(lcEvents, "qiv.events")
