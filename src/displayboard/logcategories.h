#pragma once

#include <QLoggingCategory>

// The messages of the display boards, named "qiv.displayboard" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayBoard)
