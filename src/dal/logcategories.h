#pragma once

#include <QLoggingCategory>

// The messages of the data access objects, named "qiv.dal" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcDal)
