#pragma once

#include <QString>

#include <boost/optional.hpp>

class QSettings;

namespace Kx::Qiv3::UI {

// The check for a newer release: the maker's server publishes the newest
// version in a file; a leading version number above the running one is a
// newer release.
class ReleaseCheck
{
public:
    // The settings key of the address of the server that publishes the
    // newest release ("http://host:port"); no address, no check.
    static constexpr const char* ServerKey = "ReleaseCheckServer";
    static constexpr const char* FilePath = "/Versions/QivProSimulator.txt";
    static constexpr int TimeoutMs = 2000;

    // The published version text when it is newer than current. None
    // without a server address, or when the server cannot be reached or does
    // not answer within the time limit; nothing is logged then.
    static boost::optional<QString> newerRelease(const QSettings& settings, const QString& current);
};

} // namespace Kx::Qiv3::UI
