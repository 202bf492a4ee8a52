#pragma once

#include <QObject>
#include <QQuickImageProvider>

namespace Kx::Qiv3::UI {

// The images that native code paints for the user interface, served under
// the provider id "images"; also published as an object of its own.
class ImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT

public:
    ImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace Kx::Qiv3::UI
