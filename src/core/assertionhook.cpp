// Boost's checks (an empty optional read with get(), a BOOST_ASSERT) report
// here in every build: the program defines BOOST_ENABLE_ASSERT_HANDLER for
// all its translation units. A failed check becomes an exception, so the
// operation that ran into it ends through its own catch site instead of
// reading undefined memory.
#include "core/kxexception.h"
#include "core/logcategories.h"
#include "core/utils.h"

#include <QDebug>

#include <boost/assert.hpp>

namespace boost {

void assertion_failed_msg(char const* expr, char const* msg, char const* function, char const* file, long line)
{
    qCDebug(lcCore) << "ASSERTION FAILED " << file << ":" << line << " in: " << function << ": " << expr << " " << msg;
    Kx::Qiv3::UI::Utils::getStackTrace();
    throw Kx::Qiv3::Exceptions::KxException(QStringLiteral("ASSERTION FAILED ") + QString::fromUtf8(msg));
}

void assertion_failed(char const* expr, char const* function, char const* file, long line)
{
    assertion_failed_msg(expr, "", function, file, line);
}

} // namespace boost
