#include "core/utils.h"

#include <QDebug>

#include <iostream>
#include <sstream>

#include <boost/stacktrace.hpp>

namespace Kx::Qiv3::UI {

Utils::Utils(QObject* parent) : QObject(parent) {}

void Utils::getStackTrace()
{
    // The trace goes through standard output's buffer, swapped for a string
    // buffer, so that it reaches the log as one message.
    std::stringstream buffer;
    std::streambuf* previous = std::cout.rdbuf(buffer.rdbuf());
    std::cout << "**stacktrace**" << std::endl << boost::stacktrace::stacktrace();
    std::cout.rdbuf(previous);
    qDebug().noquote() << QString::fromStdString(buffer.str());
}

} // namespace Kx::Qiv3::UI
