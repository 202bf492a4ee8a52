#pragma once

#include <QString>

#include <boost/optional.hpp>

namespace Kx::Qiv3::UI {

// The text of a time drawn in a board font: the time formatter's text with
// the board blank (0xFF) where a separator or a leading column shows
// nothing, fitted to a width from the right, and with its sign characters
// placed in front of the first digit.
class BoardTimeText
{
public:
    struct Field
    {
        int boardType = 0;
        uint font = 0;
        // 0: the text is not fitted, and a sign character goes to the
        // formatter as its prefix.
        int width = 0;
        uint timeFormat = 0;
        uint trailingBlanks = 0;
        boost::optional<qint64> ticks;
        // The text shown before, for the formatter's update check; may be
        // null.
        char* updateCheck = nullptr;
        // 0 for none.
        char sign = 0;
        bool onlySeconds = false;
    };

    static QString compose(const Field& field);
};

} // namespace Kx::Qiv3::UI
