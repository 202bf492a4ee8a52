#pragma once

#include <QLoggingCategory>

// The messages of the serial links, named "qiv.serial" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcSerial)
