#pragma once

#include <QLoggingCategory>

// The messages of the devices, named "qiv.devices" in logging filter rules.
Q_DECLARE_LOGGING_CATEGORY(lcDevices)
