/*
 * Defines, once for the program, the logging category the header declares.
 */
#include "printer/logcategories.h"

Q_LOGGING_CATEGORY(lcPrinter, "qiv.printer")
