/*
 * Defines the single lcDal object behind the declaration in the header.
 */
#include "dal/logcategories.h"

Q_LOGGING_CATEGORY(lcDal, "qiv.dal")
