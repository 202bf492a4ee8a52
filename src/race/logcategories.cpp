/*
 * Defines the logging category under which race code reports its warnings.
 */
#include "race/logcategories.h"

Q_LOGGING_CATEGORY(lcRace, "qiv.race")
