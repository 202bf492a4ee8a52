/*
 * Holds the single definition of the logging category its header declares.
 */
#include "racedata/logcategories.h"

Q_LOGGING_CATEGORY(lcRaceData, "qiv.racedata")
