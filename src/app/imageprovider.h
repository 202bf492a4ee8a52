#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QQuickImageProvider>

namespace Kx::Qiv3::UI {

// The picture that native code paints for the user interface (the
// displayboard emulator's board), served under the provider id "images":
// every address that begins with "image://images/" yields the same picture,
// so a document forces a reload by changing the rest of the address. Also
// published as an object of its own, for imageChanged().
class ImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT

public:
    ImageProvider();

    // Called by the engine, possibly on its image-loading thread; returns a
    // copy of the current picture, or of the default one while there is none.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

public slots:
    void updateImage(QImage image);

signals:
    void imageChanged();

private:
    QMutex m_mutex;
    QImage m_image;
    QImage m_defaultImage;
};

} // namespace Kx::Qiv3::UI
