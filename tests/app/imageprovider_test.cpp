// The picture served to the documents: which pictures count as new, and the
// board emulator's pictures reaching the application's provider.
#include "applicationfixture.h"

#include "app/imageprovider.h"
#include "core/qiv3enum.h"
#include "displayboard/runningdisplayboard.h"
#include "race/runningrace.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Kx::Qiv3::Test {
namespace {

// A plain dark grey picture. The cases rely on its size: 639, 159 is its last pixel.
QImage boardLikePicture(QImage::Format format)
{
    QImage picture(640, 160, format);
    picture.fill(QColor(54, 54, 54));
    return picture;
}

// Each case shows one picture, offers a second one, and checks both the change signal and which of
// the two is served afterwards.
TEST(ImageProvider, APictureReplacesTheShownOneOnlyWhenItShowsOtherPixels)
{
    struct Case
    {
        const char* name;
        QImage::Format format;
        std::function<QImage(const QImage&)> next;
        bool replaces;
    };
    // Builds a step that changes one pixel. It works on a deep copy, so the picture already held
    // by the provider keeps its pixels.
    const auto withPixel = [](QRgb value, int x, int y) {
        return [=](const QImage& shown) {
            QImage next = shown.copy();
            next.setPixel(x, y, value);
            return next;
        };
    };
    const std::vector<Case> cases{
        {"the same pixels in a copy", QImage::Format_RGB32, [](const QImage& shown) { return shown.copy(); }, false},
        {"the very same picture", QImage::Format_RGB32, [](const QImage& shown) { return shown; }, false},
        {"one pixel changed in the last row", QImage::Format_RGB32, withPixel(qRgb(255, 0, 0), 639, 159), true},
        {"one pixel changed in the first row", QImage::Format_RGB32, withPixel(qRgb(54, 54, 55), 0, 0), true},
        // The alpha byte of an RGB picture is not part of its pixels.
        {"only an RGB picture's alpha byte", QImage::Format_RGB32,
         [](const QImage& shown) {
             QImage next = shown.copy();
             // The mask keeps the lower 24 bits, so the pixel 0xff363636 becomes 0x00363636: other
             // bytes in memory, but the same colour.
             reinterpret_cast<QRgb*>(next.scanLine(80))[320] &= RGB_MASK;
             return next;
         },
         false},
        {"the alpha of a picture that has one", QImage::Format_ARGB32, withPixel(qRgba(54, 54, 54, 10), 10, 10),
         true},
        {"another size", QImage::Format_RGB32, [](const QImage& shown) { return shown.copy(0, 0, 640, 80); }, true},
        {"another format", QImage::Format_RGB32,
         [](const QImage& shown) { return shown.convertToFormat(QImage::Format_ARGB32); }, true},
        {"no picture", QImage::Format_RGB32, [](const QImage&) { return QImage(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new provider for each case, so no picture of an earlier one is left to compare with.
        UI::ImageProvider provider;
        const QImage shown = boardLikePicture(c.format);
        provider.updateImage(shown);
        // Attached after the first picture, so that only the second update is counted.
        QSignalSpy changes(&provider, &UI::ImageProvider::imageChanged);
        const QImage next = c.next(shown);

        provider.updateImage(next);
        EXPECT_EQ(changes.size(), c.replaces ? 1 : 0);
        QSize size;
        const QImage served = provider.requestImage(QString(), &size, QSize());
        if (!next.isNull()) {
            // This compares buffer addresses, not pixels. QImage shares its data when copied, so
            // an equal address tells which picture is held even where both look the same. A null
            // picture has no buffer and is left out.
            EXPECT_EQ(served.constBits(), (c.replaces ? next : shown).constBits());
        }
    }
}

class ApplicationImageProviderTest : public ApplicationFixture
{
};

TEST_F(ApplicationImageProviderTest, TheBoardEmulatorsPictureIsServedToTheDocuments)
{
    UI::Application& app = init();
    ASSERT_NE(app.imageProvider(), nullptr);
    UI::RunningRace race;
    race.setEmulatorDisplayboardType(Qiv3Enum::EMULATOR_DISP_TYPE_GRAPHIC);
    race.setEmulatorDisplayboardRows(2);
    race.setEmulatorDisplayboardColumns(3);
    // The spy must exist before the board, because the board draws during its construction.
    QSignalSpy changes(app.imageProvider(), &UI::ImageProvider::imageChanged);

    // A new board draws its picture at once.
    UI::RunningDisplayboard board(&race);
    EXPECT_EQ(changes.size(), 1);
    QSize size;
    const QImage served = app.imageProvider()->requestImage(QStringLiteral("board/1"), &size, QSize());
    // Three columns and two rows come to 1920 by 320, that is 640 by 160 for each.
    EXPECT_EQ(size, QSize(1920, 320));
    // A pixel close to the corner shows that the board has really painted, and not just set a
    // size.
    EXPECT_EQ(served.pixel(2, 2), qRgb(64, 64, 64));
}

} // namespace
} // namespace Kx::Qiv3::Test
