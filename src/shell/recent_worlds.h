#pragma once

#include <QStringList>

namespace halvane {

// The world files imported last, newest first, kept in the user's settings
// (QSettings) from one session to the next.
namespace recent {

inline constexpr int maxWorlds = 8;
inline constexpr const char* worldsKey = "import/recent";

QStringList worlds();
// Puts the absolute path first, without a copy further down.
void addWorld(const QString& path);
void removeWorld(const QString& path);
void clearWorlds();

} // namespace recent

} // namespace halvane
