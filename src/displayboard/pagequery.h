#pragma once

#include "events/displayboardcommand.h"

#include <QVariant>

namespace Kx::Qiv3::UI {

class FunctionDisplayboard;

// The questions the board lists ask a page of the page table about itself.
namespace PageQuery {

// The page's answer to the query at that board line. An id without a page
// in the table, or a page that throws, gives an empty value and a log line
// that names the asking operation.
QVariant ask(const FunctionDisplayboard& board, qint64 pageId, const DisplayboardCommand& query, uint line,
             const char* operation);
// The same with a query at its defaults but for its code.
QVariant ask(const FunctionDisplayboard& board, qint64 pageId, uint code, uint line, const char* operation);

} // namespace PageQuery

} // namespace Kx::Qiv3::UI
