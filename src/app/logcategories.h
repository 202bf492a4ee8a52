#pragma once

#include <QLoggingCategory>

// The messages of the application shell, named "qiv.app" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
