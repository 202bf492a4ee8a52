#include "app/imageprovider.h"

#include <QMutexLocker>

namespace Kx::Qiv3::UI {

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
        if (image == m_image)
            return;
        m_image = image;
    }
    emit imageChanged();
}

} // namespace Kx::Qiv3::UI
