#pragma once

#include <QString>

#include <vector>

namespace halvane {

// A setup file that comes with the program. Its first line may name and
// describe it, "# Title: what it is for"; the setup reader passes over such a
// line as over any line that heads no key.
struct Preset {
    QString title;       // the title, else the file's base name
    QString description; // empty without the line
    QString path;
};

// The presets of the folder (its *.hvn files), in the order of their titles.
std::vector<Preset> presetsIn(const QString& folder);

} // namespace halvane
