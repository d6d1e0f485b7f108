/*
 * Lists the setup files of a folder and reads a title and description from the first line of each,
 * falling back to the file name.
 */
#include "shell/presets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace halvane {

namespace {

// In bytes, so a huge file without line breaks costs one short read.
constexpr qint64 longestLine = 400;

// A file that cannot be opened still yields a preset, titled by its name.
Preset presetOf(const QFileInfo& file) {
    Preset preset{file.completeBaseName(), {}, file.filePath()};
    QFile text(file.filePath());
    if (!text.open(QIODevice::ReadOnly)) {
        return preset;
    }
    const QString line = QString::fromUtf8(text.readLine(longestLine)).trimmed();
    if (!line.startsWith("# ")) {
        return preset;
    }
    const QString about = line.mid(2).trimmed();
    const qsizetype colon = about.indexOf(": ");
    // "# Small: ten cities" gives the title "Small" and the description "ten cities". Without a ":
    // ", or with nothing before it, the base name stays the title.
    if (colon > 0) {
        preset.title = about.left(colon);
        preset.description = about.mid(colon + 2).trimmed();
    } else {
        preset.description = about;
    }
    return preset;
}

} // namespace

std::vector<Preset> presetsIn(const QString& folder) {
    std::vector<Preset> presets;
    const QFileInfoList files =
        QDir(folder).entryInfoList({"*.hvn"}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        presets.push_back(presetOf(file));
    }
    // Being stable, the sort leaves titles that differ only in case in file name order.
    std::stable_sort(presets.begin(), presets.end(), [](const Preset& a, const Preset& b) {
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    return presets;
}

} // namespace halvane
