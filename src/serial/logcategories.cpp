/*
 * Defines the logging category that the serial links' messages go through.
 */
#include "serial/logcategories.h"

Q_LOGGING_CATEGORY(lcSerial, "qiv.serial")
