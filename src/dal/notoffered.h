#pragma once

#include "dal/logcategories.h"

#include <QDebug>

// A store that offers the data-access interface without a table behind it
// has operations that mean nothing for it. Calling one is a mistake of the
// program: it is logged where it happened, and the operation does nothing.
#define KX_REPORT_NOT_OFFERED()                                                                    \
    qCCritical(lcDal).noquote() << "Not offered by this store:" << Q_FUNC_INFO
