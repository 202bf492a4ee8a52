/*
 * Defines the logging category through which the device sources' messages are filtered.
 */
#include "devices/logcategories.h"

Q_LOGGING_CATEGORY(lcDevices, "qiv.devices")
