#pragma once

#include "displayboard/emulatorledstates.h"
#include "displayboard/leddisc.h"

#include <QColor>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Kx::Qiv3::UI {

struct BoardFont;
class DeviceDisplayboard;

// The worker that keeps the picture of a pixel board for the emulator
// window, on a thread of its own for as long as its displayboard lives: a
// matrix of LED modules, as many rows and columns of them as the open race's
// emulator settings say, every LED a small disc, lit or dark. The graphic
// operations of the pages draw on it with the boards' own bitmap faces, and
// each finished picture is handed to whoever shows it.
class EmulatorDisplayboardThread : public QObject
{
    Q_OBJECT

public:
    // Where finished pictures go: the user interface's image provider,
    // installed by the application (this layer cannot see it).
    using ImagePublisher = std::function<void(const QImage&)>;
    static void setImagePublisher(ImagePublisher publisher);

    static constexpr int ModuleHeight = 32;
    static constexpr int ModuleWidth = 128;
    static constexpr int LedDiameter = 3;
    static constexpr int LedPitch = 5;
    static constexpr int ModuleWidthPixels = ModuleWidth * LedPitch;
    static constexpr int ModuleHeightPixels = ModuleHeight * LedPitch;
    // Bit 7 of an operation holds the picture back until a later operation
    // without it, so that a page of several operations shows at once.
    static constexpr uint HoldPublication = 0x80;

    explicit EmulatorDisplayboardThread(DeviceDisplayboard* owner);

    bool isQuitRequested() const;
    // The picture as drawn so far, and the state of one LED.
    QImage image() const;
    bool isLedLit(int x, int y) const;
    // Where the disc of an LED starts in the picture (both axes alike).
    static int ledOrigin(int position) { return LedPitch * position + LedDiameter / 2; }
    // The state an LED takes when a glyph pixel is drawn on it with the
    // low three bits of an operation.
    static bool combinedState(bool old, bool glyphBit, uint operation);

signals:
    void quit();
    void finished();

public slots:
    void process();
    void quitHandler();
    void recreateImage();
    void onDrawText(int displayboardType, int x, int y, QString text, uint operation, uint font, bool isUnicode);
    void onResetRect(int x, int y, int width, int height, uint operation);
    void onLockEmulatorDisplayboardImage(bool lock);

private:
    // What the text is drawn with: the glyph of each character in turn.
    struct GlyphRun;

    void connectOwnerOperations();
    bool isTextEmulatorInUse() const;
    GlyphRun glyphsOf(const BoardFont& font, const QString& text, bool isUnicode) const;
    void drawGlyphs(const BoardFont& font, const GlyphRun& glyphs, int x, int y, uint operation);
    void setLed(int x, int y, bool lit);
    void drawAllLedsDark();
    void drawModuleBorders(int moduleRows, int moduleColumns);
    void publishUnlessHeld(uint operation);
    void publish();

    bool m_isQuitRequested = false;
    const QColor m_offColour{64, 64, 64};
    const QColor m_onColour{255, 0, 0};
    const LedDisc m_offDisc{m_offColour, LedDiameter};
    const LedDisc m_onDisc{m_onColour, LedDiameter};
    QImage m_image;
    bool m_isDirty = false;
    bool m_isLocked = false;
    DeviceDisplayboard* m_owner = nullptr;
    // Guards the picture, the LED states and the flags against the
    // publication and the readers on other threads.
    mutable QMutex m_mutex;
    EmulatorLedStates m_leds;
};

} // namespace Kx::Qiv3::UI
