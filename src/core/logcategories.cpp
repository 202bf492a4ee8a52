/*
 * Holds the single definition behind the category that the header only declares.
 */
#include "core/logcategories.h"

Q_LOGGING_CATEGORY(lcCore, "qiv.core")
