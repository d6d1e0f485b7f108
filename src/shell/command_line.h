#pragma once

#include <QString>
#include <QStringList>

namespace halvane {

// What the workbench opens at its start: `halvane [--setup FILE] [WORLD]`
// loads the setup file, then imports the world file with that Setup.
struct CommandLine {
    QString setupFile;
    QString worldFile;
    QString error; // a usage error; nothing is opened
    bool help = false;
};

CommandLine parseCommandLine(const QStringList& arguments);
QString commandLineUsage();

} // namespace halvane
