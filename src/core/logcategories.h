#pragma once

#include <QLoggingCategory>

// Every folder of the program logs under a category of its own, named
// "qiv.<folder>" in logging filter rules. Like the default category, these
// have their debug messages on unless a rule turns them off (Qt turns off
// only its own "qt.*" debug messages by default); main switches them off
// together with the default category's at shut-down.

// The messages of the core library.
Q_DECLARE_LOGGING_CATEGORY(lcCore)
