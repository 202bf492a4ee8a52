/*
 * Defines the ranking log category once, since a second definition would break linking.
 */
#include "ranking/logcategories.h"

Q_LOGGING_CATEGORY(lcRanking, "qiv.ranking")
