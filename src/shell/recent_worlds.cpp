/*
 * Keeps a short list of file paths in the user's settings, reading and writing it anew on each
 * call.
 */
#include "shell/recent_worlds.h"

#include <QSettings>

namespace halvane::recent {

QStringList worlds() {
    return QSettings().value(worldsKey).toStringList();
}

void addWorld(const QString& path) {
    QStringList list = worlds();
    list.removeAll(path);
    list.prepend(path);
    // With eight other paths stored, the new one makes nine and the oldest drops out.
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

} // namespace halvane::recent
