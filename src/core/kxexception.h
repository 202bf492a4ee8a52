#pragma once

#include "core/logcategories.h"

#include <QByteArray>
#include <QDebug>
#include <QSharedPointer>
#include <QString>

#include <exception>
#include <iostream>
#include <string>

#include <boost/stacktrace.hpp>

namespace Kx::Qiv3::Exceptions {

// The one exception type of the program. The first cause travels along in
// `nested`, so a failure deep in the data layer keeps its origin when a
// higher layer wraps it.
class KxException : public std::exception
{
public:
    explicit KxException(const QString& text)
        : message(text), messageBytes(text.toLocal8Bit())
    {
    }

    KxException(const QString& text, std::exception_ptr cause)
        : message(text), messageBytes(text.toLocal8Bit()), nested(std::move(cause))
    {
    }

    KxException(const KxException& other) = default;
    ~KxException() override = default;

    const char* what() const noexcept override { return messageBytes.constData(); }

    QString message;
    QByteArray messageBytes;
    std::exception_ptr nested;
};

// A failure that concerns one stored entity; the entity goes with it so that
// the catch site can say which row failed.
template <typename T>
class KxDataException : public KxException
{
public:
    KxDataException(const QString& text, std::exception_ptr cause, QSharedPointer<T> failedEntity)
        : KxException(text, std::move(cause)), entity(std::move(failedEntity))
    {
        if (entity)
            entityClassName = QString::fromLatin1(entity->metaObject()->className());
    }

    KxDataException(const KxDataException& other) = default;
    ~KxDataException() override = default;

    QSharedPointer<T> entity;
    QString entityClassName;
};

// Logs one caught failure at critical level, then writes the call stack to
// standard output (the stack is kept out of the log on purpose: it is long
// and the log is read on the device).
inline void inlineExceptionHandler(const char* what, const char* where, const char* file, unsigned int line)
{
    QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).critical(lcCore())
        << "****Exception**** " << where << ": " << what << ", file " << file << " line " << line;
    std::cout << boost::stacktrace::stacktrace() << std::flush;
}

// The qualified name of a function from the compiler's decorated signature:
// "QString Kx::Qiv3::UI::Utils::createJsonData(const QString&)" gives
// "Kx::Qiv3::UI::Utils::createJsonData". Lambdas keep the name of the
// function they are written in.
std::string qualifiedFunctionName(const char* prettyFunction);

} // namespace Kx::Qiv3::Exceptions

// The catch-site convention: log the caught exception with the enclosing
// function, the file and the line.
#define KX_LOG_EXCEPTION(exception)                                                                 \
    ::Kx::Qiv3::Exceptions::inlineExceptionHandler(                                                 \
        (exception).what(), ::Kx::Qiv3::Exceptions::qualifiedFunctionName(__PRETTY_FUNCTION__).c_str(), \
        __FILE__, __LINE__)
