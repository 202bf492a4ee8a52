#include "reports/reportfonts.h"

#include "reports/logcategories.h"

#include <QFontDatabase>

#include <mutex>

static void initReportResources()
{
    Q_INIT_RESOURCE(reports);
}

namespace Kx::Qiv3::UI {

namespace {

const char* const TypefaceName = "Inter";

struct StyleFace
{
    const char* styleName;
    const char* file;
    int weight;
};

const StyleFace Faces[] = {
    {"Regular", ":/resources/fonts/reports/Inter-Regular.otf", QFont::Normal},
    {"Medium", ":/resources/fonts/reports/Inter-Medium.otf", QFont::Medium},
    {"Bold", ":/resources/fonts/reports/Inter-Bold.otf", QFont::Bold},
    {"ExtraBold", ":/resources/fonts/reports/Inter-ExtraBold.otf", QFont::ExtraBold},
};

// The family the shipped files register under; the typeface's own name
// until the files are registered.
QString& registeredFamily()
{
    static QString family = QString::fromLatin1(TypefaceName);
    return family;
}

} // namespace

void ReportFonts::registerFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        initReportResources();
        for (const StyleFace& face : Faces) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face.file));
            const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
            if (family.isEmpty()) {
                qCWarning(lcReports) << "Report face not registered:" << face.file;
                continue;
            }
            registeredFamily() = family;
        }
    });
}

QFont ReportFonts::typeface(Style style, int pixelSize)
{
    QFont font(registeredFamily());
    font.setWeight(Faces[style].weight);
    font.setPixelSize(pixelSize);
    // The typeface's contextual forms (a raised colon between digits, a
    // case hyphen) have no character of their own: a report read as text
    // would lose them.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont ReportFonts::tableFont(bool bold, int pixelSize)
{
    return typeface(bold ? Bold : Regular, pixelSize);
}

} // namespace Kx::Qiv3::UI
