/*
 * Checks a reader that turns a byte stream into frames, where TAB starts a frame and STX (0x02)
 * ends it. Reads of arbitrary size go into one reader, which keeps the unfinished frame between
 * them and hands each finished one to a callback. The cases cover cuts at awkward places, stray
 * delimiters and frames around the size bound.
 */
#include "devices/qivnetframes.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QByteArrayList>

namespace QivNetFramesTest {

using Kx::Qiv3::Test::LogCapture;
using Kx::Qiv3::UI::QivNetFrameReader;

QByteArrayList feedAll(QivNetFrameReader& reader, const QList<QByteArray>& reads)
{
    QByteArrayList frames;
    for (const QByteArray& read : reads)
        reader.feed(read, [&frames](const QByteArray& frame) { frames.append(frame); });
    return frames;
}

// Two frames whose text holds characters of two, three and four bytes in
// UTF-8, so that some cuts fall inside a character.
const QByteArray First = QStringLiteral(R"({"Data":[{"Surname":"Müller €"}],"Header":{"ID":"1"}})").toUtf8();
const QByteArray Second = QString::fromUtf8(R"({"Data":[{"Name":"😀 Åsa"}],"Header":{"ID":"2"}})").toUtf8();

TEST(QivNetFrameReaderTest, FramesCutAtEveryBytePositionArriveWholeAndOnce)
{
    const QByteArray stream = '\t' + First + '\x02' + '\t' + Second + '\x02';
    for (int cut = 0; cut <= stream.size(); ++cut) {
        // Starting at the first cut makes the middle read empty once for each position, so every
        // single cut is covered; the second cut then moves on in steps of 7 bytes.
        for (int secondCut = cut; secondCut <= stream.size(); secondCut += 7) {
            SCOPED_TRACE(testing::Message() << "cuts at " << cut << " and " << secondCut);
            QivNetFrameReader reader(1024);
            const QByteArrayList frames = feedAll(
                reader, {stream.left(cut), stream.mid(cut, secondCut - cut), stream.mid(secondCut)});
            // Stops here on a mismatch, since last() below needs a frame in the list.
            ASSERT_EQ(frames, (QByteArrayList{First, Second}));
            EXPECT_EQ(QString::fromUtf8(frames.last()), QString::fromUtf8(Second));
            EXPECT_EQ(reader.bufferedBytes(), 0);
        }
    }
}

TEST(QivNetFrameReaderTest, ReadsFramesAsTheLinkDelimitsThem)
{
    // STX delivers whatever has gathered, even without a TAB before it, but an empty frame is not
    // delivered. In these literals a hexadecimal escape takes in all hexadecimal digits after it,
    // so \x02 has to be followed by another escape or the end of the string, not by a letter such
    // as B.
    const struct
    {
        const char* what;
        QList<QByteArray> reads;
        QByteArrayList frames;
    } cases[] = {
        {"several frames in one read", {"\tA\x02\tB\x02\tC\x02"}, {"A", "B", "C"}},
        {"text before the first TAB", {"A\x02\tB\x02"}, {"A", "B"}},
        {"a TAB starts the frame again", {"\tbroken\tA\x02"}, {"A"}},
        {"nothing before STX", {"\t\x02\x02"}, {}},
        {"a frame not ended yet", {"\tA\x02\tB"}, {"A"}},
        {"STX and TAB in separate reads", {"\tA", "\x02", "\t", "B\x02"}, {"A", "B"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        QivNetFrameReader reader(1024);
        EXPECT_EQ(feedAll(reader, entry.reads), entry.frames);
    }
}

// A frame beyond the bound is dropped up to the next TAB with one log line
// that gives its size; the buffer never holds more than the bound and the
// next frame arrives.
TEST(QivNetFrameReaderTest, FrameBeyondTheBoundIsDroppedWithOneLogLine)
{
    const struct
    {
        const char* what;
        int bound;
        QList<QByteArray> reads;
        // Counts the whole text between TAB and STX without the delimiters, including what arrives
        // after the bound is passed: 5 + 5 + 3 = 13 in the second case, although the bound of 8 is
        // passed in the second read. In the third, 4 bytes just fit and the fifth is too many.
        qint64 droppedSize;
    } cases[] = {
        {"in one read", 8, {"\t0123456789\x02\tok\x02"}, 10},
        {"over several reads", 8, {"\t01234", "56789", "abc", "\x02\tok\x02"}, 13},
        {"cut just past the bound", 4, {"\t0123", "4\x02", "\tok\x02"}, 5},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        // Created anew for each case and before the first feed, so that the count below covers
        // this case's lines.
        LogCapture log;
        QivNetFrameReader reader(entry.bound);
        QByteArrayList frames;
        for (const QByteArray& read : entry.reads) {
            reader.feed(read, [&frames](const QByteArray& frame) { frames.append(frame); });
            EXPECT_LE(reader.bufferedBytes(), entry.bound);
        }
        EXPECT_EQ(frames, QByteArrayList{"ok"});
        QStringList lines;
        for (const QString& line : log.messages()) {
            if (line.contains(QStringLiteral("dropped")))
                lines.append(line);
        }
        ASSERT_EQ(lines.size(), 1) << log.messages().join('\n').toStdString();
        EXPECT_TRUE(lines.first().contains(QString::number(entry.droppedSize))) << lines.first().toStdString();
    }
}

TEST(QivNetFrameReaderTest, FrameOfExactlyTheBoundArrives)
{
    // The bound applies to the text alone: six bytes are fed, but TAB and STX do not count,
    // leaving four.
    QivNetFrameReader reader(4);
    EXPECT_EQ(feedAll(reader, {"\tabcd\x02"}), QByteArrayList{"abcd"});
}

} // namespace QivNetFramesTest
