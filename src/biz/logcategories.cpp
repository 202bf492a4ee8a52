/*
 * Defines lcBiz once for the files that include its header.
 */
#include "biz/logcategories.h"

Q_LOGGING_CATEGORY(lcBiz, "qiv.biz")
