#include "app/imageprovider.h"

namespace Kx::Qiv3::UI {

ImageProvider::ImageProvider() : QObject(nullptr), QQuickImageProvider(QQuickImageProvider::Image) {}

QImage ImageProvider::requestImage(const QString&, QSize* size, const QSize&)
{
    if (size)
        *size = QSize();
    return QImage();
}

} // namespace Kx::Qiv3::UI
