#include "core/kxexception.h"

#include <cstring>

namespace Kx::Qiv3::Exceptions {

namespace {

// Position of the '(' that opens the argument list: the first one outside
// template arguments, skipping the parentheses of "operator()".
size_t argumentListStart(const std::string& signature)
{
    int angleDepth = 0;
    for (size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        if (c == '<')
            ++angleDepth;
        else if (c == '>' && angleDepth > 0)
            --angleDepth;
        else if (c == '(' && angleDepth == 0) {
            static const std::string op = "operator";
            const bool isCallOperator = i >= op.size() && signature.compare(i - op.size(), op.size(), op) == 0
                                        && i + 1 < signature.size() && signature[i + 1] == ')';
            if (isCallOperator) {
                ++i;
                continue;
            }
            return i;
        }
    }
    return signature.size();
}

// Start of the name: right after the last blank outside template arguments
// before the argument list (the blank that ends the return type).
size_t nameStart(const std::string& signature, size_t end)
{
    int angleDepth = 0;
    for (size_t i = end; i-- > 0;) {
        const char c = signature[i];
        if (c == '>')
            ++angleDepth;
        else if (c == '<' && angleDepth > 0)
            --angleDepth;
        else if (c == ' ' && angleDepth == 0)
            return i + 1;
    }
    return 0;
}

} // namespace

std::string qualifiedFunctionName(const char* prettyFunction)
{
    if (!prettyFunction)
        return {};
    const std::string signature(prettyFunction);
    const size_t end = argumentListStart(signature);
    const size_t start = nameStart(signature, end);
    return signature.substr(start, end - start);
}

} // namespace Kx::Qiv3::Exceptions
