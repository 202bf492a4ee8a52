/*
 * Defines the logging category used for display board messages.
 */
#include "displayboard/logcategories.h"

Q_LOGGING_CATEGORY(lcDisplayBoard, "qiv.displayboard")
