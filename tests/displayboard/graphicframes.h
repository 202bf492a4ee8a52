#pragma once

#include "boardclient.h"
#include "testsupport.h"

#include "displayboard/boardframes.h"
#include "displayboard/boardgeometry.h"
#include "displayboard/boardtimetext.h"
#include "displayboard/devicedisplayboard.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Kx::Qiv3::Test {

// The frames of the graphic boards as the tests compare them: whole frames
// in hexadecimal, built from the drawing formats at layout-grid positions
// (converted to pixels for the pixel boards, types 13 and 15), and the
// frames a board sent for a call, read off the socket.

inline std::string described(const QByteArray& frame)
{
    return frame.toHex(' ').toStdString();
}

inline bool isPixelType(uint boardType)
{
    return boardType == 13 || boardType == 15;
}

inline std::string drawFrame(uint boardType, int x, int y, uint operation, uint font, const QByteArray& latin1Text)
{
    if (isPixelType(boardType))
        UI::DeviceDisplayboard::gridToPixel(x, y);
    QByteArray frame = UI::BoardFrames::drawText(x, y, operation, font, QString::fromLatin1(latin1Text), false);
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

inline std::string clearFrame(uint boardType, int x, int y, int width, int height, uint operation)
{
    if (isPixelType(boardType))
        UI::BoardGeometry::gridRectangleToPixel(x, y, width, height);
    QByteArray frame = UI::BoardFrames::clearRectangle(x, y, width, height, operation);
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

inline std::string textFrame(int position, const QByteArray& text)
{
    QByteArray frame = UI::BoardFrames::textHeader(position, UI::BoardFrames::TextKind) + text;
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

// The text of a time in a graphic field: the formatter's digits with the
// separator marks and fitting of the graphic boards, drawn with 0x80.
inline std::string timeFrame(uint boardType, int x, int y, uint font, int width, uint word, qint64 ticks, char sign,
                             bool onlySeconds = false)
{
    UI::BoardTimeText::Field field;
    field.boardType = int(boardType);
    field.font = font;
    field.width = width;
    field.timeFormat = word;
    field.ticks = ticks;
    field.sign = sign;
    field.onlySeconds = onlySeconds;
    if (isPixelType(boardType))
        UI::DeviceDisplayboard::gridToPixel(x, y);
    QByteArray frame = UI::BoardFrames::drawText(x, y, 0x80, font, UI::BoardTimeText::compose(field), false);
    UI::BoardFrames::closeFrame(frame);
    return described(frame);
}

// A text frame as "line.column:[text]", the text as it came; empty for any
// other frame.
inline std::string textFrameDescription(const QByteArray& frame)
{
    for (uint line = 0; line < 16; ++line) {
        for (int column = 0; column < 36; ++column) {
            const QByteArray header = UI::BoardFrames::textHeader(int(line * 256) + column, UI::BoardFrames::TextKind);
            if (frame.startsWith(header) && frame.size() >= header.size() + 2)
                return std::to_string(line) + "." + std::to_string(column) + ":[" +
                       frame.mid(header.size(), frame.size() - header.size() - 2).toStdString() + "]";
        }
    }
    return {};
}

// The frames the board sent for the call: the client reads up to a mark
// the board writes after it, so that every frame of the call is in.
inline std::vector<std::string> framesSentBy(BoardClient& client, UI::DeviceDisplayboard& board,
                                             const std::function<void()>& call)
{
    constexpr int MarkPosition = 15 * 256;
    const QByteArray markText("mark");
    const int before = client.received().size();
    call();
    board.tab_printf(MarkPosition, "%s", markText.constData());
    QByteArray mark = UI::BoardFrames::textHeader(MarkPosition, UI::BoardFrames::TextKind) + markText;
    UI::BoardFrames::closeFrame(mark);
    pumpUntil([&] { return client.readAtLeast(0, 0).mid(before).endsWith(mark); }, WaitMs);
    QByteArray stream = client.received().mid(before);
    EXPECT_TRUE(stream.endsWith(mark));
    stream.chop(mark.size());
    bool intact = false;
    std::vector<std::string> frames;
    for (const QByteArray& frame : splitFrames(stream, &intact))
        frames.push_back(described(frame));
    EXPECT_TRUE(intact);
    return frames;
}

} // namespace Kx::Qiv3::Test
