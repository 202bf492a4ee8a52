/*
 * Overrides Qt's event delivery: a caught exception's text goes to the application log, and the
 * sender gets true as the result.
 */
#include "app/qivproapplication.h"

#include "app/logcategories.h"

#include <QDebug>

#include <exception>

bool QivProApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO)
            .critical(lcApp(), "****Exception**** QivProApplication %s", exception.what());
    }
    return true;
}
