#include "app/imageprovider.h"

#include <QMutexLocker>

#include <cstring>

namespace Kx::Qiv3::UI {

namespace {

// Whether two pictures show the same pixels. Qt compares 32-bit RGB
// pictures pixel by pixel, leaving out the alpha byte they do not define;
// comparing whole rows of bytes first is several times faster, and only a
// row whose bytes differ is then compared pixel by pixel.
bool isSamePicture(const QImage& a, const QImage& b)
{
    if (a.format() != QImage::Format_RGB32 || b.format() != QImage::Format_RGB32 || a.size() != b.size())
        return a == b;
    const int width = a.width();
    const size_t rowBytes = size_t(width) * sizeof(QRgb);
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        if (rowA == rowB || std::memcmp(rowA, rowB, rowBytes) == 0)
            continue;
        for (int x = 0; x < width; ++x) {
            if ((rowA[x] ^ rowB[x]) & RGB_MASK)
                return false;
        }
    }
    return true;
}

} // namespace

ImageProvider::ImageProvider()
    : QObject(nullptr),
      QQuickImageProvider(QQuickImageProvider::Image),
      m_defaultImage(QStringLiteral(":/images/no_image.png"))
{
}

QImage ImageProvider::requestImage(const QString&, QSize* size, const QSize& requestedSize)
{
    QImage image;
    {
        QMutexLocker lock(&m_mutex);
        image = m_image.isNull() ? m_defaultImage : m_image;
    }
    if (size)
        *size = image.size();
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    return image;
}

void ImageProvider::updateImage(QImage image)
{
    {
        QMutexLocker lock(&m_mutex);
        if (isSamePicture(image, m_image))
            return;
        m_image = image;
    }
    emit imageChanged();
}

} // namespace Kx::Qiv3::UI
