/*
 * Finds a free numbered name; links are tested separately because exists() is false for one whose
 * target is missing.
 */
#include "shell/export_name.h"

#include <QFileInfo>

namespace halvane {

QString nextExportName(const QDir& folder, const QString& base, const QString& suffix) {
    for (int n = 1;; ++n) {
        const QString path = folder.filePath(QString("%1-%2.%3").arg(base).arg(n).arg(suffix));
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            return path;
        }
    }
}

} // namespace halvane
