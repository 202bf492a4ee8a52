#pragma once

#include <QColor>
#include <QString>

namespace Kx::Qiv3::UI {

// One column of a report table. x is the column's left edge, or its right
// edge when it is right-aligned, relative to the page's left margin, in
// device pixels at 300 dpi.
struct ReportColumn
{
    // How a column's over-long texts are shortened and how wide a column
    // without a width is.
    enum Kind {
        TimeKind = 0,
        GapKind = 1,
        TextKind = 2,
        NumberKind = 3
    };

    QString text;
    QColor color = Qt::black;
    int alignment = Qt::AlignLeft | Qt::AlignTop;
    int x = 0;
    bool hasWidth = false;
    // 0 hides the column.
    int width = 0;
    int kind = TextKind;

    bool isRightAligned() const { return (alignment & Qt::AlignRight) != 0; }
    bool isHidden() const { return hasWidth && width == 0; }
};

} // namespace Kx::Qiv3::UI
