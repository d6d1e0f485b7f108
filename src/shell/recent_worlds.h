#pragma once

#include <QStringList>

namespace halvane {

// What the workbench remembers of its imports from one session to the next,
// in the user's settings (QSettings): the world files imported last, newest
// first, and the folder of the last import. Of what a settings file holds,
// only as much as the menu and the dialog show is taken, so that a corrupt or
// hostile one cannot stall the start.
namespace recent {

inline constexpr int maxWorlds = 8;
inline constexpr const char* worldsKey = "import/recent";
inline constexpr const char* folderKey = "import/folder";
// No path on Linux is longer (PATH_MAX).
inline constexpr qsizetype maxPathLength = 4096;

// The first maxWorlds entries, less any that is longer than a path can be.
QStringList worlds();
// Puts the absolute path first, without a copy further down.
void addWorld(const QString& path);
void removeWorld(const QString& path);
void clearWorlds();

// The folder the last import chose; empty when the settings hold none, or
// one longer than a path can be.
QString importFolder();
void setImportFolder(const QString& folder);

} // namespace recent

} // namespace halvane
