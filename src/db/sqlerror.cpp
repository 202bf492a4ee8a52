/*
 * Captures a failed statement's error and turns it into a KxException.
 */
#include "db/sqlerror.h"

namespace Kx::Qiv3::Dal_QxORM {

// The text is converted here because what() returns a pointer into m_what, valid only while this
// object lives.
SqlError::SqlError(const QSqlError& error) : m_error(error), m_what(error.text().toLocal8Bit())
{
}

Exceptions::KxException wrapSqlError(const SqlError& error, std::exception_ptr cause)
{
    return Exceptions::KxException(error.text(), std::move(cause));
}

} // namespace Kx::Qiv3::Dal_QxORM
