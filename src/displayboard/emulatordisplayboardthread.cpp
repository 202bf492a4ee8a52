/*
 * Paints a simulated LED board. Text and clear operations from the owning device change the lit
 * state in m_leds, each LED that changes is painted again into m_image, and the picture is handed
 * to the installed publisher. The operations arrive queued, while image and isLedLit can be called
 * from other threads, so m_mutex guards LEDs, picture and flags; the painting and publishing
 * helpers expect their caller to hold it. m_isDirty gathers changes until neither the lock nor an
 * operation's hold bit keeps them back.
 */
#include "displayboard/emulatordisplayboardthread.h"

#include "core/qiv3enum.h"
#include "displayboard/boardfont.h"
#include "displayboard/devicedisplayboard.h"
#include "race/runningrace.h"

#include <QMutexLocker>
#include <QPainter>

#include <atomic>
#include <vector>

namespace Kx::Qiv3::UI {

namespace {

// Shared by all emulators and touched only through atomic_load and atomic_store, so it can be
// replaced while a worker publishes. A worker that has loaded the old publisher keeps it alive
// until its call is over.
std::shared_ptr<const EmulatorDisplayboardThread::ImagePublisher> installedImagePublisher;

std::shared_ptr<const EmulatorDisplayboardThread::ImagePublisher> imagePublisher()
{
    return std::atomic_load(&installedImagePublisher);
}

const QColor emulatorBackgroundColour(54, 54, 54);
const QColor emulatorModuleBorderColour(80, 80, 80);

} // namespace

// The glyphs of one text, looked up once before drawing. They point into the face's data and hold
// no copy, so a run must not outlive its face.
struct EmulatorDisplayboardThread::GlyphRun
{
    struct Glyph
    {
        // The glyph's first row in the face's data.
        const uchar* rows;
        int width;
        int rowBytes;
    };
    std::vector<Glyph> glyphs;
};

void EmulatorDisplayboardThread::setImagePublisher(ImagePublisher publisher)
{
    // An empty function is stored as a null pointer, which publish tests before it calls.
    std::atomic_store(&installedImagePublisher,
                      publisher ? std::make_shared<const ImagePublisher>(std::move(publisher))
                                : std::shared_ptr<const ImagePublisher>());
}

EmulatorDisplayboardThread::EmulatorDisplayboardThread(DeviceDisplayboard* owner) : m_owner(owner)
{
    // Queued, so that the operations posted before the quit are still applied first.
    connect(this, &EmulatorDisplayboardThread::quit, this, &EmulatorDisplayboardThread::quitHandler,
            Qt::QueuedConnection);
    if (RunningRace* race = m_owner ? m_owner->race() : nullptr) {
        connect(race, &RunningRace::emulatorDisplayboardColumnsChanged, this,
                &EmulatorDisplayboardThread::recreateImage, Qt::QueuedConnection);
        connect(race, &RunningRace::emulatorDisplayboardRowsChanged, this,
                &EmulatorDisplayboardThread::recreateImage, Qt::QueuedConnection);
    }
    connectOwnerOperations();
    recreateImage();
}

bool EmulatorDisplayboardThread::isQuitRequested() const
{
    QMutexLocker lock(&m_mutex);
    return m_isQuitRequested;
}

QImage EmulatorDisplayboardThread::image() const
{
    QMutexLocker lock(&m_mutex);
    return m_image;
}

bool EmulatorDisplayboardThread::isLedLit(int x, int y) const
{
    QMutexLocker lock(&m_mutex);
    return m_leds.isLit(x, y);
}

bool EmulatorDisplayboardThread::combinedState(bool old, bool glyphBit, uint operation)
{
    // The two low bits form a value and bit 4 then uses it as a mask of LEDs to flip. Operation 0
    // takes the glyph's bit, 1 the inverse of glyph or old, 2 comes out as the old state, 3 as its
    // inverse. 4 flips the LED where the glyph has a bit, 6 always gives dark and 7 always lit.
    bool t = (operation & 3) != 0 ? (glyphBit || old) : glyphBit;
    if (operation & 2)
        t = t && old;
    if (operation & 1)
        t = !t;
    return (operation & 4) != 0 ? old != t : t;
}

// Every operation is applied on this worker's thread, one at a time, in the
// order the pages emitted them.
// The operations are connected from construction on: queued, they wait for
// the thread to start, so a page drawn while the race opens is not lost.
void EmulatorDisplayboardThread::process() {}

void EmulatorDisplayboardThread::connectOwnerOperations()
{
    if (!m_owner)
        return;
    connect(m_owner, &DeviceDisplayboard::drawText, this, &EmulatorDisplayboardThread::onDrawText,
            Qt::QueuedConnection);
    connect(m_owner, &DeviceDisplayboard::resetRect, this, &EmulatorDisplayboardThread::onResetRect,
            Qt::QueuedConnection);
    connect(m_owner, &DeviceDisplayboard::lockEmulatorDisplayboardImage, this,
            &EmulatorDisplayboardThread::onLockEmulatorDisplayboardImage, Qt::QueuedConnection);
}

void EmulatorDisplayboardThread::quitHandler()
{
    QMutexLocker lock(&m_mutex);
    m_isQuitRequested = true;
    emit finished();
}

// The picture is sized from the open race's settings; with no race open
// there is nothing to size it from.
void EmulatorDisplayboardThread::recreateImage()
{
    const RunningRace* race = m_owner ? m_owner->race() : nullptr;
    if (!race)
        return;
    const int moduleRows = qMax(race->emulatorDisplayboardRows(), 0);
    const int moduleColumns = qMax(race->emulatorDisplayboardColumns(), 0);
    QMutexLocker lock(&m_mutex);
    // LEDs and picture are sized from the same module counts and must stay in step, since setLed
    // changes both by the same coordinates. Text shown before is lost: the new board starts dark.
    m_leds.reset(moduleColumns * ModuleWidth, moduleRows * ModuleHeight);
    m_image = QImage(moduleColumns * ModuleWidthPixels, moduleRows * ModuleHeightPixels, QImage::Format_RGB32);
    m_image.fill(emulatorBackgroundColour);
    drawAllLedsDark();
    drawModuleBorders(moduleRows, moduleColumns);
    // Goes out at once, even while the image is locked, so the receiver does not keep a picture of
    // the old size.
    publish();
}

void EmulatorDisplayboardThread::drawAllLedsDark()
{
    const int rows = m_image.height() / LedPitch;
    const int columns = m_image.width() / LedPitch;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x)
            m_offDisc.paint(m_image, ledOrigin(x), ledOrigin(y));
    }
}

void EmulatorDisplayboardThread::drawModuleBorders(int moduleRows, int moduleColumns)
{
    // Without rows or columns the picture is null, and a painter cannot be opened on it.
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.setPen(emulatorModuleBorderColour);
    painter.setBrush(emulatorModuleBorderColour);
    const int width = moduleColumns * ModuleWidthPixels;
    const int height = moduleRows * ModuleHeightPixels;
    // Only the seams between modules are drawn, not the outer edge, and each is two pixels wide,
    // one on either side. Two module rows give one seam, at the module height and the pixel above
    // it.
    for (int k = 1; k < moduleRows; ++k) {
        painter.drawLine(0, ModuleHeightPixels * k, width, ModuleHeightPixels * k);
        painter.drawLine(0, ModuleHeightPixels * k - 1, width, ModuleHeightPixels * k - 1);
    }
    for (int i = 1; i < moduleColumns; ++i) {
        painter.drawLine(ModuleWidthPixels * i, 0, ModuleWidthPixels * i, height);
        painter.drawLine(ModuleWidthPixels * i - 1, 0, ModuleWidthPixels * i - 1, height);
    }
}

bool EmulatorDisplayboardThread::isTextEmulatorInUse() const
{
    return m_owner && m_owner->isTextEmulatorInUse();
}

void EmulatorDisplayboardThread::onDrawText(int displayboardType, int x, int y, QString text, uint operation,
                                            uint font, bool isUnicode)
{
    if (isTextEmulatorInUse())
        return;
    QMutexLocker lock(&m_mutex);
    // Where no face is found nothing is drawn, but the publication below still runs, so changes
    // left over from a held operation can go out.
    if (const BoardFont* face = BoardFonts::select(displayboardType, font, isUnicode))
        drawGlyphs(*face, glyphsOf(*face, text, isUnicode), x, y, operation);
    publishUnlessHeld(operation);
}

// The Unicode faces are indexed by UTF-16 code unit; the 8-bit faces by the
// boards' single-byte code, where what it cannot hold becomes '?'.
EmulatorDisplayboardThread::GlyphRun EmulatorDisplayboardThread::glyphsOf(const BoardFont& font, const QString& text,
                                                                         bool isUnicode) const
{
    GlyphRun run;
    const auto add = [&](quint32 code) {
        const int glyph = font.glyphIndex(code);
        const int width = font.glyphWidth(glyph);
        // Each row of a glyph fills whole bytes: a width of 8 takes one byte, a width of 9 takes
        // two.
        run.glyphs.push_back({font.data + font.offsets[glyph], width, (width + 7) / 8});
    };
    run.glyphs.reserve(size_t(text.size()));
    if (isUnicode) {
        for (const QChar c : text)
            add(c.unicode());
    } else {
        for (const char c : text.toLatin1())
            add(uchar(c));
    }
    return run;
}

// Row by row across the whole text, as the boards draw it; only the LEDs
// whose state changes are painted again.
void EmulatorDisplayboardThread::drawGlyphs(const BoardFont& font, const GlyphRun& glyphs, int x, int y,
                                            uint operation)
{
    for (int r = 0; r < font.height; ++r) {
        // The column runs on through all glyphs of the row, so they stand side by side with no gap
        // beyond what their own widths hold.
        int column = 0;
        for (const GlyphRun::Glyph& glyph : glyphs.glyphs) {
            const uchar* row = glyph.rows + r * glyph.rowBytes;
            for (int p = 0; p < glyph.width; ++p, ++column) {
                // The leftmost pixel is the highest bit of its byte: pixel 0 is bit 7 of the first
                // byte, pixel 10 is bit 5 of the second.
                const bool bit = (row[p >> 3] >> (7 - (p & 7))) & 1;
                const bool old = m_leds.isLit(x + column, y + r);
                const bool lit = combinedState(old, bit, operation);
                if (lit != old)
                    setLed(x + column, y + r, lit);
            }
        }
    }
}

void EmulatorDisplayboardThread::setLed(int x, int y, bool lit)
{
    // State, painted disc and dirty mark change together here. Callers come only with a real
    // change, so a dirty picture is one that differs from what was last published.
    m_leds.setLit(x, y, lit);
    (lit ? m_onDisc : m_offDisc).paint(m_image, ledOrigin(x), ledOrigin(y));
    m_isDirty = true;
}

// Any board type: the clear is not drawn with a face.
void EmulatorDisplayboardThread::onResetRect(int x, int y, int width, int height, uint operation)
{
    QMutexLocker lock(&m_mutex);
    // The right and bottom ends are exclusive, and a width or height of 0 or less clears nothing.
    // Unlike drawn text, a clear is applied even while the text emulator is in use.
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            if (m_leds.isLit(column, row))
                setLed(column, row, false);
        }
    }
    publishUnlessHeld(operation);
}

void EmulatorDisplayboardThread::onLockEmulatorDisplayboardImage(bool lock)
{
    QMutexLocker locker(&m_mutex);
    // Locks do not nest: a second lock changes nothing, and a single unlock releases the picture.
    if (lock == m_isLocked)
        return;
    m_isLocked = lock;
    if (!m_isLocked && m_isDirty)
        publish();
}

void EmulatorDisplayboardThread::publishUnlessHeld(uint operation)
{
    // Changes kept back stay marked dirty. They go out with the next operation that has no hold
    // bit, or when the lock is released.
    if (!m_isLocked && m_isDirty && (operation & HoldPublication) == 0)
        publish();
}

// The receiver keeps its own reference to the picture: the next change
// copies it once, and what was handed over stays as it was.
void EmulatorDisplayboardThread::publish()
{
    m_isDirty = false;
    // The publisher runs with m_mutex held, so it must return soon and must not wait for a thread
    // that needs image or isLedLit.
    if (const auto publisher = imagePublisher())
        (*publisher)(m_image);
    // Emitted after the publisher has run, so a listener that asks for the picture there finds the
    // new one.
    if (m_owner)
        emit m_owner->setEmulatorDisplayboardImage(QString());
}

} // namespace Kx::Qiv3::UI
