#pragma once

// The nullable column types as Qt meta-types, so that they fit in a QVariant
// and entity properties of these types can be read and written by name.
// Declare them here only: a second declaration elsewhere would clash.

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <boost/optional.hpp>

Q_DECLARE_METATYPE(boost::optional<QString>)
Q_DECLARE_METATYPE(boost::optional<qint64>)
Q_DECLARE_METATYPE(boost::optional<double>)
Q_DECLARE_METATYPE(boost::optional<bool>)
Q_DECLARE_METATYPE(boost::optional<QDateTime>)
