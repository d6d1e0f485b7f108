#include "shell/application.h"
#include "shell/main_window.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    // Qt takes the user's locale; the setup and world files are read and
    // written with a decimal point whatever the locale says.
    std::setlocale(LC_NUMERIC, "C");
    halvane::Application halvane;
    halvane.mainWindow().show();
    return QApplication::exec();
}
