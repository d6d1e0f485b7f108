#include "shell/select_file_dialog.h"

#include "params/setup.h"
#include "support/temp_dir.h"
#include "support/working_directory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>

#include <filesystem>

namespace halvane {
namespace {

// A directory with a file, a hidden file and a subdirectory holding a route.
class SelectFileTest : public testing::Test {
protected:
    SelectFileTest() {
        dir.write("world.txt", "3\n");
        dir.write(".hidden", "");
        std::filesystem::create_directory(dir.path("sub"));
        dir.write("sub/route.txt", "1\n");
    }

    QStringList entries(const SelectFileDialog& dialog) const {
        QStringList texts;
        const auto* list = dialog.control<QListWidget>(8);
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
        return texts;
    }

    void doubleClick(SelectFileDialog& dialog, const QString& entry) {
        auto* list = dialog.control<QListWidget>(8);
        QListWidgetItem* item = list->findItems(entry, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << entry.toStdString();
        list->setCurrentItem(item);
        emit list->itemDoubleClicked(item);
    }

    QString shown(const SelectFileDialog& dialog) const {
        return dialog.control<QLineEdit>(53)->text();
    }

    test::TempDir dir;
    test::WorkingDirectory here{dir.root()};
    halvane::Setup setup;
};

TEST_F(SelectFileTest, ListsFilesHiddenOnesIncludedThenTheWayUpAndDirectories) {
    SelectFileDialog dialog(setup, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Select File");
    EXPECT_EQ(entries(dialog), (QStringList{".hidden", "world.txt", "[..]", "[sub]"}));
    EXPECT_EQ(shown(dialog), QDir::currentPath());
    EXPECT_TRUE(dialog.control<QLineEdit>(53)->isReadOnly());
}

TEST_F(SelectFileTest, DoubleClickOnADirectoryChangesIntoItAndStaysOpen) {
    SelectFileDialog dialog(setup, nullptr);
    doubleClick(dialog, "[sub]");
    EXPECT_EQ(std::filesystem::current_path(), dir.root() / "sub");
    EXPECT_EQ(shown(dialog), QDir::currentPath());
    EXPECT_EQ(entries(dialog), (QStringList{"route.txt", "[..]"}));
    EXPECT_EQ(dialog.result(), 0);
    doubleClick(dialog, "[..]");
    EXPECT_EQ(std::filesystem::current_path(), dir.root());
}

TEST_F(SelectFileTest, DoubleClickOnAFileEndsTheDialogAsOk) {
    SelectFileDialog dialog(setup, nullptr);
    doubleClick(dialog, "[sub]");
    doubleClick(dialog, "route.txt");
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(setup.getFileName(), "route.txt");
}

TEST_F(SelectFileTest, OkOnADirectoryStoresItWithATrailingSlash) {
    SelectFileDialog dialog(setup, nullptr);
    auto* list = dialog.control<QListWidget>(8);
    list->setCurrentItem(list->findItems("[sub]", Qt::MatchExactly).value(0));
    dialog.accept();
    EXPECT_EQ(setup.getFileName(), "sub/");
}

TEST_F(SelectFileTest, ADirectoryThatCannotBeEnteredIsListedAgain) {
    SelectFileDialog dialog(setup, nullptr);
    std::filesystem::remove(dir.path("sub/route.txt"));
    std::filesystem::remove(dir.path("sub"));
    dir.write("late.txt", "");
    doubleClick(dialog, "[sub]");
    EXPECT_EQ(std::filesystem::current_path(), dir.root());
    EXPECT_EQ(entries(dialog), (QStringList{".hidden", "late.txt", "world.txt", "[..]"}));
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(SelectFileTest, CancelKeepsTheFileName) {
    setup.setFileName("before.txt");
    SelectFileDialog dialog(setup, nullptr);
    auto* list = dialog.control<QListWidget>(8);
    list->setCurrentRow(0);
    dialog.reject();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(setup.getFileName(), "before.txt");
}

} // namespace
} // namespace halvane
