#pragma once

#include <QLoggingCategory>

// The messages of the business layer and its list models, named "qiv.biz" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcBiz)
