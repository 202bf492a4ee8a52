#pragma once

#include <QFont>
#include <QString>

namespace Kx::Qiv3::UI {

// The faces of the PDF reports. The layout names a report typeface by one
// family per style ("<typeface>-<style>") and a table face ("Droid Sans");
// both are served by the typeface shipped in the resources, registered once,
// so that the reports look alike on every machine. This is the one place
// that maps those names to the shipped faces. The table face is not
// substituted globally: the pages keep their own "Droid Sans".
class ReportFonts
{
public:
    enum Style {
        Regular,
        Medium,
        Bold,
        ExtraBold
    };

    // Registers the shipped faces with the application's font database;
    // later calls do nothing. Needs the GUI application.
    static void registerFonts();

    // The report typeface in a style at a pixel size.
    static QFont typeface(Style style, int pixelSize);
    // The table face, normal or bold, at a pixel size.
    static QFont tableFont(bool bold, int pixelSize);
};

} // namespace Kx::Qiv3::UI
