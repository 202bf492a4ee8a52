/*
 * Puts a query to a display board page by its id and returns the answer. An unknown page or a
 * standard exception becomes a log message and an empty QVariant. The overload that takes a bare
 * code wraps it in a command and calls the other.
 */
#include "displayboard/pagequery.h"

#include "displayboard/functiondisplayboard.h"
#include "displayboard/logcategories.h"

#include <exception>

namespace Kx::Qiv3::UI::PageQuery {

QVariant ask(const FunctionDisplayboard& board, qint64 pageId, const DisplayboardCommand& query, uint line,
             const char* operation)
{
    // The range is tested before the cast, since a negative or huge id could wrap to a valid key.
    const auto page = pageId < 0 || pageId > qint64(FunctionDisplayboard::PageCount)
                          ? board.bdispFunctions().cend()
                          : board.bdispFunctions().constFind(uint(pageId));
    if (page == board.bdispFunctions().cend()) {
        qCWarning(lcDisplayBoard) << operation << ": there is no displayboard page" << pageId;
        return {};
    }
    try {
        return page.value()(query, line);
    } catch (const std::exception& failure) {
        qCCritical(lcDisplayBoard) << operation << ": displayboard page" << pageId << "failed on query"
                                   << query.code << ":" << failure.what();
        return {};
    }
}

QVariant ask(const FunctionDisplayboard& board, qint64 pageId, uint code, uint line, const char* operation)
{
    DisplayboardCommand query;
    query.code = code;
    return ask(board, pageId, query, line, operation);
}

} // namespace Kx::Qiv3::UI::PageQuery
