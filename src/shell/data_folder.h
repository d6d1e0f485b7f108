#pragma once

#include <QString>

namespace halvane {

// The folder of the files that come with the program (presets, TSPLIB and
// CVRPLIB instances), found from the folder of the program's binary: the
// data folder of an installation (`cmake --install`), else the data folder
// of the sources a build tree was made from. Empty when neither is there.
QString dataFolder(const QString& binaryFolder);
// The same for the running program; the environment variable HALVANE_DATA,
// when set, names the folder instead.
QString dataFolder();

} // namespace halvane
