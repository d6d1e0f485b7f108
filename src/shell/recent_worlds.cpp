/*
 * Keeps the recent imports in QSettings, reading and writing them afresh on each call, so nothing
 * is cached here.
 */
#include "shell/recent_worlds.h"

#include <QSettings>

namespace halvane::recent {

namespace {

bool tooLong(const QString& path) {
    return path.size() > maxPathLength;
}

} // namespace

QStringList worlds() {
    // Cuts to maxWorlds before the length test, so an overlong entry shortens the list instead of
    // letting a later one move up.
    QStringList list = QSettings().value(worldsKey).toStringList().mid(0, maxWorlds);
    list.removeIf(tooLong);
    return list;
}

void addWorld(const QString& path) {
    QStringList list = worlds();
    // With A, B, C stored, adding C gives C, A, B; a ninth path pushes out the oldest.
    list.removeAll(path);
    list.prepend(path);
    QSettings().setValue(worldsKey, list.mid(0, maxWorlds));
}

void removeWorld(const QString& path) {
    QStringList list = worlds();
    list.removeAll(path);
    QSettings().setValue(worldsKey, list);
}

void clearWorlds() {
    QSettings().remove(worldsKey);
}

QString importFolder() {
    const QString folder = QSettings().value(folderKey).toString();
    return tooLong(folder) ? QString() : folder;
}

void setImportFolder(const QString& folder) {
    QSettings().setValue(folderKey, folder);
}

} // namespace halvane::recent
