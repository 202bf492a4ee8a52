#pragma once

#include "core/kxexception.h"

#include <exception>
#include <string>

namespace Kx::Qiv3::Biz {

// Runs one business operation. A failure is logged once, under the name
// that `where` gives (asked only then), and leaves unchanged: the caller
// receives the very exception the store raised.
template <typename Where, typename Operation>
auto logAndRethrow(Where where, const char* file, unsigned int line, Operation&& operation) -> decltype(operation())
{
    try {
        return operation();
    } catch (const std::exception& failure) {
        const std::string name = where();
        Exceptions::inlineExceptionHandler(failure.what(), name.c_str(), file, line);
        throw;
    }
}

} // namespace Kx::Qiv3::Biz

// The guard of an operation of a business class, named after the enclosing
// function ("Kx::Qiv3::Biz::EventsBiz::findEvents").
#define KX_BIZ_GUARDED(operation)                                                                               \
    ::Kx::Qiv3::Biz::logAndRethrow(                                                                             \
        [function = __PRETTY_FUNCTION__] { return ::Kx::Qiv3::Exceptions::qualifiedFunctionName(function); }, \
        __FILE__, __LINE__, operation)
