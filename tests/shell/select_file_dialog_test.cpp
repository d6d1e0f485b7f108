/*
 * Runs the file selection dialog in a real temporary directory that is also the process's current
 * directory. The tests check what is listed, what ends up as the setup's file name and when the
 * current directory moves. Entries are told apart by their text, with directories in brackets, and
 * double-clicks are imitated by emitting the list's signal. The last test goes through QtDialogs
 * and the saved settings, where the folder of one import decides what the next one lists.
 */
#include "shell/select_file_dialog.h"

#include "modal_answerer.h"
#include "params/setup.h"
#include "shell/qt_dialogs.h"
#include "shell/recent_worlds.h"
#include "support/temp_dir.h"
#include "support/working_directory.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>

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

    // The texts come in row order, so comparing them checks the sorting and grouping as well as
    // the content.
    QStringList entries(const SelectFileDialog& dialog) const {
        QStringList texts;
        const auto* list = dialog.control<QListWidget>(8);
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
        return texts;
    }

    // The emitted signal does not select anything, as a real double-click would, so the item is
    // made current first. A missing entry ends only this helper; the calling test goes on with the
    // failure recorded.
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
    // Members are built in the order of their declaration, so dir has to stand above this one,
    // whose initializer reads its root.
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
    // Zero is the result of a QDialog that has not been accepted; accepting it would give 1.
    EXPECT_EQ(dialog.result(), 0);
    doubleClick(dialog, "[..]");
    EXPECT_EQ(std::filesystem::current_path(), dir.root());
}

TEST_F(SelectFileTest, DoubleClickOnAFileEndsTheDialogAsOk) {
    SelectFileDialog dialog(setup, nullptr);
    doubleClick(dialog, "[sub]");
    doubleClick(dialog, "route.txt");
    EXPECT_EQ(dialog.result(), 1);
    // The name is stored bare and not as sub/route.txt, because the first double-click already
    // made sub the current directory.
    EXPECT_EQ(setup.getFileName(), "route.txt");
}

TEST_F(SelectFileTest, OkOnADirectoryStoresItWithATrailingSlash) {
    SelectFileDialog dialog(setup, nullptr);
    auto* list = dialog.control<QListWidget>(8);
    list->setCurrentItem(list->findItems("[sub]", Qt::MatchExactly).value(0));
    dialog.accept();
    // The brackets belong to the list only: the entry [sub] is stored as sub/.
    EXPECT_EQ(setup.getFileName(), "sub/");
}

TEST_F(SelectFileTest, ADirectoryThatCannotBeEnteredIsListedAgain) {
    SelectFileDialog dialog(setup, nullptr);
    // The dialog has already listed sub, so its entry is now stale. The route goes first because
    // remove does not delete a directory that still has content.
    std::filesystem::remove(dir.path("sub/route.txt"));
    std::filesystem::remove(dir.path("sub"));
    // Written after the dialog was built, so its appearance below proves that the directory was
    // read again.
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
    // Something is selected on purpose: cancelling has to ignore the selection, not just find
    // none.
    list->setCurrentRow(0);
    dialog.reject();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(setup.getFileName(), "before.txt");
}

TEST_F(SelectFileTest, AFilterListsItsFilesAndEveryDirectory) {
    dir.write("berlin52.tsp", "");
    dir.write("A.VRP", "");
    dir.write("notes.md", "");
    SelectFileDialog dialog(setup, nullptr,
                            {{"World files", {"*.tsp", "*.vrp", "*.txt"}}, {"All files", {}}});
    auto* filter = dialog.findChild<QComboBox*>("filter");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->currentText(), "World files");
    // The pattern *.vrp also takes A.VRP, so case does not matter. Directories stay although no
    // pattern fits them, while .hidden and notes.md drop out.
    EXPECT_EQ(entries(dialog),
              (QStringList{"A.VRP", "berlin52.tsp", "world.txt", "[..]", "[sub]"}));
    // The second filter has no patterns, which lets every file through, hidden ones included.
    filter->setCurrentIndex(1);
    EXPECT_EQ(entries(dialog), (QStringList{".hidden", "A.VRP", "berlin52.tsp", "notes.md",
                                            "world.txt", "[..]", "[sub]"}));
    EXPECT_EQ(SelectFileDialog(setup, nullptr).findChild<QComboBox*>("filter"), nullptr)
        << "without filters, as before";
}

// A folder given is listed in place of the current directory, which it becomes
// only when a file of it is chosen.
TEST_F(SelectFileTest, AFolderGivenIsListedAndBecomesCurrentOnOk) {
    const QString sub = QString::fromStdString(dir.path("sub"));
    SelectFileDialog cancelled(setup, nullptr, {}, sub);
    EXPECT_EQ(entries(cancelled), (QStringList{"route.txt", "[..]"}));
    EXPECT_EQ(shown(cancelled), sub);
    cancelled.reject();
    EXPECT_EQ(std::filesystem::current_path(), dir.root());

    SelectFileDialog dialog(setup, nullptr, {}, sub);
    doubleClick(dialog, "route.txt");
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(setup.getFileName(), "route.txt");
    // The file name is bare, so it leads to the chosen file only if the current directory moved
    // along with it.
    EXPECT_EQ(std::filesystem::current_path(), dir.root() / "sub");

    SelectFileDialog gone(setup, nullptr, {}, QString::fromStdString(dir.path("gone")));
    EXPECT_EQ(shown(gone), QDir::currentPath()) << "a folder that is gone: the current one";
}

// Import's Select File opens where the last import's file was chosen.
TEST_F(SelectFileTest, ImportRemembersItsFolder) {
    // The remembered folder lives in the settings and outlasts a test, so they are cleared before
    // and after to keep the tests independent.
    QSettings().clear();
    QWidget owner;
    QtDialogs dialogs(owner);
    // Double-clicks the entries one after the other.
    const auto choose = [](const QStringList& entries) {
        // The list is captured by copy because the returned function runs later, when the
        // temporary passed to choose is gone.
        return [entries](QWidget& modal) {
            auto* list = modal.findChild<QListWidget*>("8");
            for (const QString& entry : entries) {
                // Each entry is looked up just before its click, since entering a directory
                // replaces the items of the list.
                list->setCurrentItem(list->findItems(entry, Qt::MatchExactly).value(0));
                ASSERT_NE(list->currentItem(), nullptr) << entry.toStdString();
                emit list->itemDoubleClicked(list->currentItem());
            }
        };
    };
    {
        test::ModalAnswerer answerer(choose({"[sub]", "route.txt"}));
        ASSERT_TRUE(dialogs.selectWorldFile(setup));
    }
    EXPECT_EQ(recent::importFolder(), QString::fromStdString(dir.path("sub")));
    // Back at the root, where route.txt is not listed. The second import can find it with a single
    // double-click only if the dialog opens in the remembered folder.
    QDir::setCurrent(QString::fromStdString(dir.root().string()));
    {
        test::ModalAnswerer answerer(choose({"route.txt"}));
        ASSERT_TRUE(dialogs.selectWorldFile(setup));
    }
    EXPECT_EQ(setup.getFileName(), "route.txt");
    EXPECT_EQ(std::filesystem::current_path(), dir.root() / "sub");
    QSettings().clear();
}

} // namespace
} // namespace halvane
