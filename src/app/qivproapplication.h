#pragma once

#include <QGuiApplication>

// The Qt application instance. An exception escaping an event handler is
// logged and the event counted as handled, so one faulty handler cannot take
// the timing device down in the middle of a race.
class QivProApplication : public QGuiApplication
{
    Q_OBJECT

public:
    using QGuiApplication::QGuiApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};
