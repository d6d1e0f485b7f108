#include "shell/application.h"
#include "shell/main_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    halvane::Application halvane;
    halvane.mainWindow().show();
    return QApplication::exec();
}
