// The pixel-board emulator: how glyph pixels combine with the LEDs, when a
// picture is handed on, how the picture is sized from the race, and that
// every LED keeps a state of its own.
#include "boardclient.h"
#include "testsupport.h"

#include "core/qiv3enum.h"
#include "displayboard/boardfont.h"
#include "displayboard/emulatordisplayboardthread.h"
#include "displayboard/leddisc.h"
#include "displayboard/runningdisplayboard.h"
#include "race/runningrace.h"

#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPoint>
#include <QSignalSpy>
#include <QVector>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace Kx::Qiv3;
using Emulator = UI::EmulatorDisplayboardThread;
using Test::pumpUntil;
constexpr int EmulatorWaitMs = Test::WaitMs;

// The expected glyphs and the drawn ones are picked with this same board number, so both sides of
// a comparison come from the same set of faces.
constexpr int TextBoard = 13;
// An 8-bit face of 16 rows, a 32-row one, and a Unicode face of 16 rows.
constexpr uint Font16 = 2;
constexpr uint Font32 = 3;
constexpr uint UnicodeFont16 = 1;
// Copy, Clear and Light are values of the operation argument that onDrawText and onResetRect take.
// Copy makes an LED follow the glyph pixel, while Clear and Light set the whole glyph box whatever
// the glyph looks like, which is how the tests prepare a known state.
constexpr uint Copy = 0;
constexpr uint Clear = 6;
constexpr uint Light = 7;
// This is a flag rather than an operation: it is ORed onto one, as in Copy | Hold, and keeps that
// call from handing the picture on.
constexpr uint Hold = Emulator::HoldPublication;

// qRgb gives full alpha, as QImage::pixel does for an RGB32 image, so the colours can be compared
// as whole values.
const QRgb OnPixel = qRgb(255, 0, 0);
const QRgb OffPixel = qRgb(64, 64, 64);
const QRgb BackgroundPixel = qRgb(54, 54, 54);
const QRgb BorderPixel = qRgb(80, 80, 80);

const UI::BoardFont& face(uint font, bool isUnicode = false)
{
    const UI::BoardFont* selected = UI::BoardFonts::select(TextBoard, font, isUnicode);
    // Throwing works here because the function returns a reference, where a fatal gtest assertion
    // would not compile. gtest reports the exception as a failure of the running test.
    if (!selected)
        throw std::runtime_error("the board has no face for that font");
    return *selected;
}

// The pixels a glyph lights, as LEDs when it is drawn at (x, y).
QVector<QPoint> glyphPixels(const UI::BoardFont& font, quint32 code, bool set, int x = 0, int y = 0)
{
    const int glyph = font.glyphIndex(code);
    QVector<QPoint> pixels;
    for (int row = 0; row < font.height; ++row) {
        for (int column = 0; column < font.glyphWidth(glyph); ++column) {
            // With set false this collects the unlit pixels of the glyph's box instead, so the two
            // calls together cover the box exactly once.
            if (font.isPixelSet(glyph, row, column) == set)
                pixels.append(QPoint(x + column, y + row));
        }
    }
    return pixels;
}

// Samples one pixel in from the disc's origin in both directions. That lies inside the disc,
// whereas its corner can still show the background.
QRgb discCentre(const QImage& image, int x, int y)
{
    return image.pixel(Emulator::ledOrigin(x) + 1, Emulator::ledOrigin(y) + 1);
}

// A race of the graphic emulator with its displayboard, and an emulator of
// the test's own driven on the test's thread; whatever is handed to the
// user interface is recorded.
class EmulatorPicture : public ::testing::Test
{
protected:
    // The publisher is static, so it is installed before a test builds an emulator. It locks
    // because the board's own emulator publishes from its own thread, while the tests read on
    // theirs.
    void SetUp() override
    {
        Emulator::setImagePublisher([this](const QImage& image) {
            QMutexLocker lock(&m_publishedMutex);
            m_published.append(image);
        });
    }
    void TearDown() override
    {
        // The emulator was built with a pointer to the board, so it goes first. The publisher
        // captures this fixture and is static, so it must be removed before the fixture dies, or a
        // later picture would be written into a destroyed object.
        m_emulator.reset();
        m_board.reset();
        Emulator::setImagePublisher(nullptr);
    }

    // Sets the race up before building the board and then the emulator, so the first picture
    // already has the wanted size. The default of one module is 128 by 32 LEDs, a picture of 640
    // by 160 pixels. Call it once per test, before using m_board or m_emulator.
    Emulator& emulator(int moduleRows = 1, int moduleColumns = 1)
    {
        m_race.setEmulatorDisplayboardType(Qiv3Enum::EMULATOR_DISP_TYPE_GRAPHIC);
        m_race.setEmulatorDisplayboardRows(moduleRows);
        m_race.setEmulatorDisplayboardColumns(moduleColumns);
        m_board = std::make_unique<UI::RunningDisplayboard>(&m_race);
        m_emulator = std::make_unique<Emulator>(m_board.get());
        // Drops whatever was published during construction, so a test counts only what its own
        // calls cause.
        takePublished();
        return *m_emulator;
    }

    QVector<QImage> takePublished()
    {
        QMutexLocker lock(&m_publishedMutex);
        // Leaves the list empty, so each call returns just the pictures handed on since the
        // previous one. An unchecked call serves as a reset.
        return std::exchange(m_published, {});
    }

    // Whether each LED is lit as expected, and shows so in the picture.
    void expectLeds(const QVector<QPoint>& leds, bool lit)
    {
        // One picture is taken for the whole list. The LEDs passed in must lie inside it, because
        // their pixels are read; LEDs past the edge have to be checked with isLedLit alone.
        const QImage image = m_emulator->image();
        for (const QPoint& led : leds) {
            SCOPED_TRACE(testing::Message() << "LED " << led.x() << "," << led.y());
            EXPECT_EQ(m_emulator->isLedLit(led.x(), led.y()), lit);
            EXPECT_EQ(discCentre(image, led.x(), led.y()), lit ? OnPixel : OffPixel);
        }
    }

    // The order of these three matters: members are destroyed in reverse, so the emulator goes
    // before the board it points to, and the board before the race.
    UI::RunningRace m_race;
    std::unique_ptr<UI::RunningDisplayboard> m_board;
    std::unique_ptr<Emulator> m_emulator;

private:
    QMutex m_publishedMutex;
    QVector<QImage> m_published;
};

// The painter's own picture of a board: background, every LED dark, the
// module borders.
QImage paintedBoard(int moduleRows, int moduleColumns)
{
    // A module is 128 by 32 LEDs at a pitch of 5 pixels, hence 640 by 160. The last LED of a row,
    // x = 127, starts at pixel 5 * 127 + 1 = 636.
    QImage image(moduleColumns * 640, moduleRows * 160, QImage::Format_RGB32);
    image.fill(BackgroundPixel);
    QPainter painter(&image);
    painter.setPen(QColor(OffPixel));
    painter.setBrush(QColor(OffPixel));
    for (int y = 0; y < moduleRows * 32; ++y) {
        for (int x = 0; x < moduleColumns * 128; ++x)
            painter.drawEllipse(5 * x + 1, 5 * y + 1, 3, 3);
    }
    // The borders come after the discs so that they win wherever the two meet.
    painter.setPen(QColor(BorderPixel));
    painter.setBrush(QColor(BorderPixel));
    // Starting at 1 leaves the outer edge without a border. Each inner border is two pixels thick:
    // with two module rows it covers pixel rows 159 and 160.
    for (int k = 1; k < moduleRows; ++k) {
        painter.drawLine(0, 160 * k, 640 * moduleColumns, 160 * k);
        painter.drawLine(0, 160 * k - 1, 640 * moduleColumns, 160 * k - 1);
    }
    for (int i = 1; i < moduleColumns; ++i) {
        painter.drawLine(640 * i, 0, 640 * i, 160 * moduleRows);
        painter.drawLine(640 * i - 1, 0, 640 * i - 1, 160 * moduleRows);
    }
    return image;
}

TEST(LedDisc, CopiesThePixelsThePainterDrawsClippedAtThePicturesEdges)
{
    const QColor colour(255, 0, 0);
    const UI::LedDisc disc(colour, 3);
    // On the 16 by 16 image the first two origins fit inside, the next four cross the left, top,
    // right and bottom edges in turn, and the last lies wholly outside and must change nothing.
    for (const QPoint origin : {QPoint(1, 1), QPoint(6, 11), QPoint(-2, 4), QPoint(4, -3), QPoint(14, 5),
                                QPoint(7, 14), QPoint(-9, -9)}) {
        SCOPED_TRACE(testing::Message() << "disc at " << origin.x() << "," << origin.y());
        QImage copied(16, 16, QImage::Format_RGB32);
        copied.fill(BackgroundPixel);
        QImage painted = copied.copy();
        disc.paint(copied, origin.x(), origin.y());
        {
            // The inner scope ends the painter before the images are compared. Comparing whole
            // images also catches stray pixels outside the disc.
            QPainter painter(&painted);
            painter.setPen(colour);
            painter.setBrush(colour);
            painter.drawEllipse(origin.x(), origin.y(), 3, 3);
        }
        EXPECT_EQ(copied, painted);
    }
}

TEST_F(EmulatorPicture, ANewPictureIsThePaintersBoardOfTheRacesModules)
{
    const Emulator& twoByThree = emulator(2, 3);
    const QImage image = twoByThree.image();
    // Three columns of 640 pixels and two rows of 160.
    EXPECT_EQ(image.size(), QSize(1920, 320));
    EXPECT_EQ(image, paintedBoard(2, 3));
}

TEST_F(EmulatorPicture, EveryOperationCombinesTheGlyphWithTheLedsState)
{
    struct Combination
    {
        // The operation and the LED's old state are the input; the other two fields are the state
        // expected afterwards under a lit and under an unlit glyph pixel. For operation 5 on a
        // dark LED, an unlit pixel gives 0 XOR NOT(0 OR 0) = 1 and a lit one gives 0 XOR NOT(1 OR
        // 0) = 0.
        uint operation;
        bool old;
        bool whereGlyphSet;
        bool whereGlyphClear;
    };
    // 0 copies, 1 NOT(g OR o), 2 keeps, 3 NOT o, 4 o XOR g, 5 o XOR NOT(g OR o),
    // 6 clears, 7 lights.
    const std::vector<Combination> combinations{
        {0, false, true, false}, {0, true, true, false},  {1, false, false, true}, {1, true, false, false},
        {2, false, false, false}, {2, true, true, true},  {3, false, true, true},  {3, true, false, false},
        {4, false, true, false}, {4, true, false, true},  {5, false, false, true}, {5, true, true, true},
        {6, false, false, false}, {6, true, false, false}, {7, false, true, true}, {7, true, true, true},
    };
    const UI::BoardFont& font = face(Font16);
    const QString text = QStringLiteral("-");
    const QVector<QPoint> set = glyphPixels(font, '-', true, 10, 3);
    const QVector<QPoint> clear = glyphPixels(font, '-', false, 10, 3);
    // An empty list would let expectLeds pass without checking anything.
    ASSERT_FALSE(set.isEmpty());
    ASSERT_FALSE(clear.isEmpty());
    Emulator& board = emulator();
    for (const Combination& c : combinations) {
        SCOPED_TRACE(testing::Message() << "operation " << c.operation << " on a " << (c.old ? "lit" : "dark")
                                        << " LED");
        // Brings the whole glyph box to the old state first, so the rows of the table do not
        // depend on each other and the board needs no reset between them.
        board.onDrawText(TextBoard, 10, 3, text, c.old ? Light : Clear, Font16, false);
        board.onDrawText(TextBoard, 10, 3, text, c.operation, Font16, false);
        expectLeds(set, c.whereGlyphSet);
        expectLeds(clear, c.whereGlyphClear);
        // The rule itself is checked too, apart from drawing, so a failure shows whether the
        // combination or the drawing is wrong.
        EXPECT_EQ(Emulator::combinedState(c.old, true, c.operation), c.whereGlyphSet);
        EXPECT_EQ(Emulator::combinedState(c.old, false, c.operation), c.whereGlyphClear);
    }
}

TEST_F(EmulatorPicture, OnlyAChangeIsHandedOn)
{
    Emulator& board = emulator();
    const QString time = QStringLiteral("12:34");
    // Created after the board, and it counts announcements, while takePublished counts pictures.
    // The two must keep step.
    QSignalSpy announced(m_board.get(), &UI::DeviceDisplayboard::setEmulatorDisplayboardImage);

    board.onDrawText(TextBoard, 0, 0, time, Copy, Font16, false);
    const QVector<QImage> first = takePublished();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.front(), board.image());
    EXPECT_EQ(announced.size(), 1);
    // The signal does not carry the picture, which travels through the publisher.
    EXPECT_EQ(announced.front().front().toString(), QString());

    // The same text again changes no LED.
    board.onDrawText(TextBoard, 0, 0, time, Copy, Font16, false);
    EXPECT_TRUE(takePublished().isEmpty());
    EXPECT_EQ(board.image(), first.front());

    // A clear over dark LEDs changes nothing; over lit ones it does.
    board.onResetRect(0, 20, 128, 12, Copy);
    // The face is 16 rows high and the text starts at row 0, so rows 20 to 31 were still dark.
    EXPECT_TRUE(takePublished().isEmpty());
    board.onResetRect(0, 0, 128, 32, Copy);
    EXPECT_EQ(takePublished().size(), 1);
    EXPECT_EQ(board.image(), paintedBoard(1, 1));
    // One announcement for the text and one for the effective clear; the two calls that changed
    // nothing added none.
    EXPECT_EQ(announced.size(), 2);
}

TEST_F(EmulatorPicture, ALockHoldsThePictureUntilItIsReleasedWithChanges)
{
    Emulator& board = emulator();
    board.onLockEmulatorDisplayboardImage(true);
    board.onDrawText(TextBoard, 0, 0, QStringLiteral("1"), Copy, Font16, false);
    // Locking again while locked neither hands the picture on nor nests: the single release below
    // is enough.
    board.onLockEmulatorDisplayboardImage(true);
    EXPECT_TRUE(takePublished().isEmpty());

    board.onLockEmulatorDisplayboardImage(false);
    const QVector<QImage> released = takePublished();
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released.front(), board.image());

    // Released again with nothing drawn meanwhile: nothing to hand on.
    board.onLockEmulatorDisplayboardImage(true);
    board.onLockEmulatorDisplayboardImage(false);
    EXPECT_TRUE(takePublished().isEmpty());
}

TEST_F(EmulatorPicture, APageHeldByItsOperationsShowsWithItsClosingEmptyText)
{
    Emulator& board = emulator();
    board.onDrawText(TextBoard, 0, 0, QStringLiteral("8"), Copy | Hold, Font16, false);
    board.onDrawText(TextBoard, 20, 0, QStringLiteral("9"), Copy | Hold, Font32, false);
    // A clear can be held as well. It touches only columns 0 to 3, so the 9 drawn from column 20
    // stays whole for the last check.
    board.onResetRect(0, 0, 4, 4, Copy | Hold);
    EXPECT_TRUE(takePublished().isEmpty());

    // The empty text changes no LED itself. Lacking the Hold flag, it hands on the changes
    // gathered so far, as one picture instead of three.
    board.onDrawText(TextBoard, 0, 0, QString(), Copy, Font16, false);
    const QVector<QImage> page = takePublished();
    ASSERT_EQ(page.size(), 1);
    EXPECT_EQ(page.front(), board.image());
    expectLeds(glyphPixels(face(Font32), '9', true, 20, 0), true);
}

TEST_F(EmulatorPicture, MoreModuleColumnsGiveAWiderPictureWithEveryLedDark)
{
    Emulator& board = emulator(1, 1);
    board.onDrawText(TextBoard, 0, 0, QStringLiteral("5"), Copy, Font16, false);
    const QVector<QPoint> lit = glyphPixels(face(Font16), '5', true);
    expectLeds(lit, true);
    takePublished();

    m_race.setEmulatorDisplayboardColumns(2);
    // The new size is awaited with events being processed, since the picture need not have
    // followed when the setter returns. Two columns make 2 * 640 = 1280 pixels.
    ASSERT_TRUE(pumpUntil([&] { return board.image().width() == 1280; }, EmulatorWaitMs));
    EXPECT_EQ(board.image(), paintedBoard(1, 2));
    // Checks the stored states as well as the pixels: the resize must forget the old text, not
    // merely paint over it.
    expectLeds(lit, false);
}

// On a board wider than 512 LEDs, every LED keeps its own state: a text far
// right leaves the LEDs one row down and 512 columns left as they were.
TEST_F(EmulatorPicture, ATextFarRightChangesOnlyItsOwnLeds)
{
    const UI::BoardFont& font = face(Font16);
    const QString text = QStringLiteral("0");
    // Both lists together are the full glyph box at column 600.
    const QVector<QPoint> own = glyphPixels(font, '0', true, 600, 0) + glyphPixels(font, '0', false, 600, 0);
    QVector<QPoint> below;
    for (const QPoint& led : own)
        below.append(QPoint(led.x() - 512, led.y() + 1));
    // Nine columns give 9 * 128 = 1152 LEDs, so both column 600 and its counterpart 512 to the
    // left are inside the picture.
    Emulator& board = emulator(1, 9);

    // Column 88 is 600 - 512, and row 1 is one down, so this text fills exactly the box collected
    // in below.
    board.onDrawText(TextBoard, 88, 1, text, Light, Font16, false);
    board.onDrawText(TextBoard, 600, 0, text, Copy, Font16, false);
    expectLeds(below, true);
    expectLeds(glyphPixels(font, '0', true, 600, 0), true);
    expectLeds(glyphPixels(font, '0', false, 600, 0), false);

    // The second round swaps the states, dark on the left and lit on the right, so a shared state
    // would show whichever way it leaked.
    board.onDrawText(TextBoard, 88, 1, text, Clear, Font16, false);
    board.onDrawText(TextBoard, 600, 0, text, Light, Font16, false);
    expectLeds(below, false);
    expectLeds(own, true);
}

TEST_F(EmulatorPicture, LedsPastThePicturesEdgeKeepAStateAndLeaveThePictureAlone)
{
    Emulator& board = emulator();
    const QImage before = board.image();
    // Column 128 is the first one past a single module. The other text starts at row -20 and is 16
    // rows high, so it ends at row -5, wholly above the picture.
    board.onDrawText(TextBoard, 128, 0, QStringLiteral("88"), Light, Font16, false);
    board.onDrawText(TextBoard, -40, -20, QStringLiteral("88"), Light, Font16, false);
    EXPECT_TRUE(board.isLedLit(130, 5));
    EXPECT_TRUE(board.isLedLit(-39, -19));
    // Column 127 is the last visible one, right beside the text, and must stay dark.
    EXPECT_FALSE(board.isLedLit(127, 5));
    EXPECT_EQ(board.image(), before);

    // The cleared area, columns 128 to 191 and rows 0 to 15, lies entirely outside the picture,
    // yet must reach the states kept there.
    board.onResetRect(128, 0, 64, 16, Copy);
    EXPECT_FALSE(board.isLedLit(130, 5));
}

TEST_F(EmulatorPicture, WhileTheTextEmulatorIsInUseTextsDrawNothingButClearsStillClear)
{
    Emulator& board = emulator();
    board.onDrawText(TextBoard, 0, 0, QStringLiteral("7"), Light, Font16, false);
    const QVector<QPoint> box = glyphPixels(face(Font16), '7', true) + glyphPixels(face(Font16), '7', false);
    takePublished();
    // Switched only after the 7 is drawn, so there are lit LEDs that a text could wrongly clear
    // and a reset can still clear.
    m_race.setEmulatorDisplayboardType(Qiv3Enum::EMULATOR_DISP_TYPE_ALPHA);
    const QImage before = board.image();

    // Each of these two texts would change LEDs if it were drawn: the first darkens the lit box,
    // the second lights a dark one.
    board.onDrawText(TextBoard, 0, 0, QStringLiteral("7"), Clear, Font16, false);
    board.onDrawText(TextBoard, 40, 0, QStringLiteral("7"), Light, Font16, false);
    EXPECT_EQ(board.image(), before);
    EXPECT_TRUE(takePublished().isEmpty());
    expectLeds(box, true);

    board.onResetRect(0, 0, 128, 32, Copy);
    expectLeds(box, false);
    EXPECT_EQ(takePublished().size(), 1);
}

TEST_F(EmulatorPicture, AUnicodeFaceDrawsEveryScriptsOwnGlyph)
{
    const UI::BoardFont& font = face(UnicodeFont16, true);
    const quint32 zhe = 0x0416; // Cyrillic capital Zhe
    // These two checks make sure the face has a glyph of its own for the letter, distinct from the
    // question mark, so that a substitute cannot pass for it.
    ASSERT_NE(font.glyphIndex(zhe), 0);
    ASSERT_NE(glyphPixels(font, zhe, true), glyphPixels(font, '?', true));
    Emulator& board = emulator();

    board.onDrawText(TextBoard, 0, 0, QString(QChar(zhe)), Copy, UnicodeFont16, true);
    expectLeds(glyphPixels(font, zhe, true), true);
    expectLeds(glyphPixels(font, zhe, false), false);
}

TEST_F(EmulatorPicture, TheBoardBlankOfAnEightBitFaceDrawsItsGlyph)
{
    const UI::BoardFont& font = face(Font32);
    ASSERT_NE(font.glyphIndex(0xFF), 0);
    const QVector<QPoint> blank = glyphPixels(font, 0xFF, false);
    ASSERT_FALSE(blank.isEmpty());
    Emulator& board = emulator();

    // Lights the whole box first. Otherwise the LEDs under the glyph's unlit pixels would be dark
    // anyway, and the Copy that follows would prove nothing there.
    board.onDrawText(TextBoard, 0, 0, QStringLiteral("\u00FF"), Light, Font32, false);
    board.onDrawText(TextBoard, 0, 0, QStringLiteral("\u00FF"), Copy, Font32, false);
    expectLeds(blank, false);
    expectLeds(glyphPixels(font, 0xFF, true), true);
    // The board's '?' is a glyph of its own, not the blank.
    EXPECT_NE(glyphPixels(font, '?', true), glyphPixels(font, 0xFF, true));
}

// The board's own emulator on its thread, fed through the board's signals
// in the order they were emitted.
TEST_F(EmulatorPicture, TheBoardsOwnEmulatorDrawsWhatTheBoardEmits)
{
    // Called for the race and board it sets up; the emulator it returns is not used, and would
    // otherwise publish pictures of its own.
    emulator();
    // Only the board's own emulator listens from here on.
    m_emulator.reset();
    takePublished();
    const QString four = QStringLiteral("4");
    // Emitted while the emulator's thread may still be starting: the text
    // waits for it instead of being lost.
    emit m_board->drawText(TextBoard, 0, 0, four, Copy, Font16, false);
    // The poll that ends the wait also takes the picture, so the next wait starts from an empty
    // list and can only be ended by the clear.
    ASSERT_TRUE(pumpUntil([&] { return !takePublished().isEmpty(); }, EmulatorWaitMs));
    emit m_board->resetRect(0, 0, 128, 32, Copy);
    ASSERT_TRUE(pumpUntil([&] { return !takePublished().isEmpty(); }, EmulatorWaitMs));

    // The announcements come from the emulator's thread; they are counted on
    // this one.
    QObject testThread;
    int announced = 0;
    // The context object lives on the test's thread, so the signal is queued to it and the counter
    // is touched by one thread only, without a lock. Connecting this late leaves the two earlier
    // pictures uncounted.
    QObject::connect(m_board.get(), &UI::DeviceDisplayboard::setEmulatorDisplayboardImage, &testThread,
                     [&announced] { ++announced; });
    // The lock makes one picture of the text and the clear. It also shows that the signals are
    // handled in order: a clear handled before the text would leave LED (0, 0) as the glyph sets
    // it.
    emit m_board->lockEmulatorDisplayboardImage(true);
    emit m_board->drawText(TextBoard, 0, 0, four, Copy, Font16, false);
    emit m_board->resetRect(0, 0, 1, 1, Copy);
    emit m_board->lockEmulatorDisplayboardImage(false);
    ASSERT_TRUE(pumpUntil([&] { return announced == 1; }, EmulatorWaitMs));
    const QVector<QImage> published = takePublished();
    ASSERT_EQ(published.size(), 1);
    const QVector<QPoint> lit = glyphPixels(face(Font16), '4', true);
    ASSERT_FALSE(lit.isEmpty());
    for (const QPoint& led : lit) {
        // The reset covered that single LED. If the glyph does not light it, it is not in the list
        // and this case never arises.
        const bool cleared = led == QPoint(0, 0);
        // The colours are read from the published picture, because the board's own emulator cannot
        // be asked for its states here.
        EXPECT_EQ(discCentre(published.front(), led.x(), led.y()), cleared ? OffPixel : OnPixel);
    }
}

} // namespace
