#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The tests draw on an offscreen screen unless told otherwise, keep their
// settings in a folder of their own, away from the user's, and find the
// presets in the sources (their binary is not where the workbench's is).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("HALVANE_DATA")) {
        qputenv("HALVANE_DATA", HALVANE_DATA_DIR);
    }
    QApplication qt(argc, argv);
    QApplication::setOrganizationName("halvane-tests");
    QApplication::setApplicationName("halvane_shell_tests");
    const QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
