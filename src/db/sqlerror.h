#pragma once

#include <QByteArray>
#include <QSqlError>
#include <QString>

#include <exception>

#include "core/kxexception.h"

class QSqlQuery;

namespace Kx::Qiv3::Dal_QxORM {

// A failed statement of the race database. It never leaves the database
// layer as it is: the layer turns it into KxException (wrapSqlError), the
// data-access objects into KxDataException.
class SqlError : public std::exception
{
public:
    explicit SqlError(const QSqlError& error);

    const QSqlError& get() const { return m_error; }
    QString text() const { return m_error.text(); }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QSqlError m_error;
    QByteArray m_what;
};

// The KxException a caught SqlError becomes: the error's text as message and
// the caught exception as cause. Call it inside the handler and pass
// std::current_exception(), so that the cause is the very error caught.
Exceptions::KxException wrapSqlError(const SqlError& error, std::exception_ptr cause);

} // namespace Kx::Qiv3::Dal_QxORM
