#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/main_window.h"

#include <QApplication>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    // Where QSettings keeps the import folder and the recent worlds.
    QApplication::setOrganizationName("Halvane");
    QApplication::setApplicationName("halvane");
    const halvane::CommandLine line = halvane::parseCommandLine(QApplication::arguments());
    if (line.help || !line.error.isEmpty()) {
        const QString text = line.help ? halvane::commandLineUsage() : line.error + "\n";
        std::fputs(text.toLocal8Bit().constData(), line.help ? stdout : stderr);
        return line.help ? 0 : 2;
    }
    // Qt takes the user's locale; the setup and world files are read and
    // written with a decimal point whatever the locale says.
    std::setlocale(LC_NUMERIC, "C");
    halvane::Application halvane;
    halvane.mainWindow().show();
    halvane.mainWindow().openStartFiles(line.setupFile, line.worldFile);
    return QApplication::exec();
}
