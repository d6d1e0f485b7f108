#include "shell/data_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace halvane {

QString dataFolder(const QString& binaryFolder) {
    // Each relative to the binary's folder: the installed layout's, then the build tree's.
    for (const char* relative : {HALVANE_INSTALLED_DATA, HALVANE_BUILD_TREE_DATA}) {
        const QDir folder(QDir(binaryFolder).filePath(relative));
        if (folder.exists("setups")) {
            return folder.canonicalPath();
        }
    }
    return {};
}

QString dataFolder() {
    const QString named = qEnvironmentVariable("HALVANE_DATA");
    return !named.isEmpty() ? named : dataFolder(QCoreApplication::applicationDirPath());
}

} // namespace halvane
