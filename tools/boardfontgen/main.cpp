// Builds the bitmap faces of the pixel boards from fonts of the build
// machine: the Unicode faces from GNU Unifont's hex file, the 8-bit faces
// drawn from DejaVu without antialiasing. Run by the build; see
// src/CMakeLists.txt.
//
// boardfontgen UNIFONT_HEX SANS SANS_BOLD MONO MONO_BOLD OUTPUT_FOLDER

#include "faceswriter.h"
#include "renderedfaces.h"
#include "unifontfaces.h"

#include "displayboard/boardfontmetrics.h"

#include <QGuiApplication>
#include <cstdio>
#include <exception>

using namespace BoardFontGen;
namespace Metrics = Kx::Qiv3::UI::BoardFontMetrics;

namespace {

// Each entry is a first code and a count, so {0x0020, 0x230} covers 0x20-0x24F and {0x4E00,
// 0x5200} ends at 0x9FFF. Keep the highest range last, because addUnicodeFaces takes its reading
// limit from it, and the Latin range first, because the list below swaps out the first entry.
const QVector<CodeRange> kUnicodeRanges{{0x0020, 0x230}, {0x0370, 0x190}, {0x0600, 0x100},
                                        {0x20A0, 0x30},  {0x2F00, 0x200}, {0x4E00, 0x5200}};
// The type-15 board's face leaves out Latin Extended.
const QVector<CodeRange> kUnicodeLatin1Ranges = QVector<CodeRange>{{0x0020, 0xE0}} + kUnicodeRanges.mid(1);
// 0x20-0x80 and 0xA0-0xFF; font 3 without 0x7F; fonts 4 and 6 without the
// euro sign either.
const QVector<CodeRange> kWithEuro{{0x20, 0x61}, {0xA0, 0x60}};
// 0x5F codes from 0x20 end at 0x7E; the one-code range then puts 0x80 back.
const QVector<CodeRange> kEuroWithoutDelete{{0x20, 0x5F}, {0x80, 1}, {0xA0, 0x60}};
const QVector<CodeRange> kWithoutEuro{{0x20, 0x5F}, {0xA0, 0x60}};

struct FontFiles
{
    QString sans;
    QString sansBold;
    QString mono;
    QString monoBold;
};

int naturalWidth(uchar, int advance)
{
    return advance;
}

// Fixed pitch: neither the code nor the glyph's own advance changes the cell.
int font1Cell(uchar, int)
{
    return Metrics::kFont1PixelBoardCell;
}

int wideFontCell(uchar code, int)
{
    return Metrics::wideFontPixelBoardWidth(code);
}

// A table width of 0 means the code has no fixed cell and keeps its own advance: width 0 with
// advance 7 gives 7, width 9 gives 9. The widths are captured by copy because the returned
// function outlives this call.
CellWidth timeCharacterCells(const Metrics::TimeCharacterWidths& widths)
{
    return [widths](uchar code, int advance) {
        const int width = Metrics::timeCharacterWidth(widths, code);
        return width ? width : advance;
    };
}

// The row count is used twice, as the limit for the font's pixel size and as the height of the
// face, so the two cannot drift apart.
Face byteFace(const char* name, const QString& fontFile, int rows, const QVector<CodeRange>& ranges,
              const CellWidth& cellWidth)
{
    return renderedFace(QLatin1String(name), boardFont(fontFile, rows), rows, ranges, cellWidth);
}

void addUnicodeFaces(FacesWriter& writer, const QString& hexFile)
{
    // The limit works out as 0x4E00 + 0x5200 = 0xA000. One reading serves both faces; codes
    // between the ranges are loaded too, but no face looks them up.
    const QHash<uint, Glyph> glyphs = readUnifontHex(hexFile, kUnicodeRanges.last().firstCode + kUnicodeRanges.last().count);
    const Face unicode16 = unifontFace(QStringLiteral("unicode16"), kUnicodeRanges, glyphs);
    writer.addFace(unicode16);
    writer.addFace(doubledFace(QStringLiteral("unicode32"), unicode16));
    Face latin1 = unifontFace(QStringLiteral("unicodeLatin1Rows16"), kUnicodeLatin1Ranges, glyphs);
    // Sharing works because every Latin-1 range lies inside a range of unicode16. Only the address
    // is kept, so unicode16 has to stay alive until addFace has run, and it is added first, as the
    // face that owns the data.
    latin1.sharesDataWith = &unicode16;
    writer.addFace(latin1);
}

void addByteFaces(FacesWriter& writer, const FontFiles& files)
{
    writer.addFace(byteFace("font1Rows10", files.monoBold, 10, kWithEuro, font1Cell));
    writer.addFace(byteFace("font2Rows16", files.sansBold, 16, kWithEuro, timeCharacterCells(Metrics::kFont2PixelBoard)));
    writer.addFace(byteFace("font3Rows32", files.sansBold, 32, kEuroWithoutDelete, timeCharacterCells(Metrics::kFont3PixelBoard)));
    writer.addFace(byteFace("font4Rows32", files.monoBold, 32, kWithoutEuro, wideFontCell));
    writer.addFace(byteFace("font5Rows16", files.sans, 16, kWithEuro, naturalWidth));
    writer.addFace(byteFace("font6Rows32", files.mono, 32, kWithoutEuro, wideFontCell));
}

void addOtherBoardAdvances(FacesWriter& writer, const FontFiles& files)
{
    writer.addAdvanceTable(QStringLiteral("font2OtherBoardAdvances"),
                           advanceTable(boardFont(files.sansBold, Metrics::kFont2OtherBoardRows),
                                        timeCharacterCells(Metrics::kFont2OtherBoard)));
    writer.addAdvanceTable(QStringLiteral("font3OtherBoardAdvances"),
                           advanceTable(boardFont(files.sansBold, Metrics::kFont3OtherBoardRows),
                                        timeCharacterCells(Metrics::kFont3OtherBoard)));
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing needs a platform, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform while this object is built, so the variable is set before it, and the
    // font calls further down need the object to exist.
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // The program name and its six arguments make 7.
    if (arguments.size() != 7) {
        std::fprintf(stderr, "usage: boardfontgen UNIFONT_HEX SANS SANS_BOLD MONO MONO_BOLD OUTPUT_FOLDER\n");
        return 2;
    }
    // Faces and tables are all collected before write is called, so a font that cannot be loaded
    // or a bad hex line ends in the catch, with exit code 1, before write is reached.
    try {
        FacesWriter writer;
        addUnicodeFaces(writer, arguments.at(1));
        const FontFiles files{arguments.at(2), arguments.at(3), arguments.at(4), arguments.at(5)};
        addByteFaces(writer, files);
        addOtherBoardAdvances(writer, files);
        writer.write(arguments.at(6));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "boardfontgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
