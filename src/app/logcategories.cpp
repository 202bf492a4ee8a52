/*
 * Defines the logging category that the application shell's debug messages use.
 */
#include "app/logcategories.h"

Q_LOGGING_CATEGORY(lcApp, "qiv.app")
