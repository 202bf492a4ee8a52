#pragma once

#include <QLoggingCategory>

// The messages of the printer, named "qiv.printer" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcPrinter)
