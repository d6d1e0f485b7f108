/*
 * Tests how setup presets are found, described, listed in a menu and loaded, from single functions
 * up to a whole first session. The early tests write small setup files to temporary folders or
 * read the installed ones. The later ones drive the main window through its named actions, with a
 * ModalAnswerer accepting the dialogs that open on the way. The longest loads a preset, opens a
 * world and starts a run that must end at the known optimum.
 */
#include "modal_answerer.h"
#include "workbench_fixture.h"

#include "params/setup_file.h"
#include "shell/data_folder.h"
#include "shell/preset_menu.h"
#include "shell/presets.h"
#include "shell/recent_worlds.h"
#include "shell/run_guide.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>

#include <string>
#include <vector>

namespace halvane {
namespace {

const QString dataDir = HALVANE_DATA_DIR;
// Built from dataDir, so it has to stay below it: globals in one source file are initialised from
// top to bottom.
const QString setupsDir = dataDir + "/setups";

// Creates missing folders first. A relative path lands in the current folder, and a failed open
// returns from this helper only, not from the calling test.
void writeFile(const QString& path, const char* text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QString textOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Reads the text into a fresh Setup and writes it back, so two texts compare equal when they lead
// to the same written setup, whatever their comments.
std::string setupRead(const QString& text) {
    Setup setup;
    readSetupText(setup, text.toStdString());
    return writeSetupText(setup);
}

TEST(Presets, TitleAndDescriptionFromTheFirstLineInTheOrderOfTheTitles) {
    test::TempDir dir;
    const QString folder = QString::fromStdString(dir.root().string());
    // The file names are out of step with the titles: "0" sorts first by name, yet its title "beta
    // run" belongs second. Its second colon shows that the split is made at the first one.
    writeFile(folder + "/0.hvn", "# beta run: two trucks: fast\nTrucks: 2\n");
    writeFile(folder + "/a.hvn", "Trucks: 1\n# Not a description: not the first line\n");
    writeFile(folder + "/c.hvn", "#  no title here  \nTWOOPT\n");
    writeFile(folder + "/d.hvn", "#Tight: no space after the mark\n");
    writeFile(folder + "/notes.txt", "# Notes: not a preset\n");
    const std::vector<Preset> presets = presetsIn(folder);
    // The text file is not counted. The check is fatal because the loop below indexes both lists.
    ASSERT_EQ(presets.size(), 4u);
    // A file without a title in its first line goes by its base name. "c" has no colon, so the
    // whole line is its description; "d" lacks the space after the mark, so its line gives
    // neither.
    const std::vector<std::pair<QString, QString>> expected{
        {"a", ""}, {"beta run", "two trucks: fast"}, {"c", "no title here"}, {"d", ""}};
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].title, expected[i].first) << i;
        EXPECT_EQ(presets[i].description, expected[i].second) << i;
    }
    EXPECT_EQ(presets[1].path, folder + "/0.hvn");
}

// The description line changes nothing the setup reader takes.
TEST(Presets, EveryInstalledPresetIsDescribedInALineTheReaderPassesOver) {
    const std::vector<Preset> presets = presetsIn(setupsDir);
    ASSERT_GE(presets.size(), 5u);
    for (const Preset& preset : presets) {
        SCOPED_TRACE(preset.path.toStdString());
        EXPECT_FALSE(preset.title.isEmpty());
        EXPECT_FALSE(preset.description.isEmpty());
        const QString text = textOf(preset.path);
        ASSERT_TRUE(text.startsWith("# "));
        // Compares the setup read with and without its first line. Equal results show that the
        // description has no effect on any setting written back.
        EXPECT_EQ(setupRead(text), setupRead(text.mid(text.indexOf('\n') + 1)));
    }
}

TEST(DataFolder, FoundFromTheBinarysFolderInstalledOrInTheBuildTree) {
    test::TempDir dir;
    const QString prefix = QString::fromStdString(dir.root().string());
    writeFile(prefix + "/share/halvane/setups/routing.hvn", "Trucks: 1\n");
    QDir().mkpath(prefix + "/bin");
    QDir().mkpath(prefix + "/elsewhere/bin");
    // Canonical paths on the expected side, because a temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(dataFolder(prefix + "/bin"), QDir(prefix + "/share/halvane").canonicalPath());
    EXPECT_EQ(dataFolder(prefix + "/elsewhere/bin"), "") << "no data folder beside it";
    // This test's binary lies in the build tree's tests folder, the workbench's in src/shell.
    EXPECT_EQ(dataFolder(QCoreApplication::applicationDirPath() + "/../src/shell"),
              QDir(dataDir).canonicalPath());
}

TEST(PresetMenu, AnItemForEachPresetWithItsDescriptionAsTooltip) {
    std::vector<QString> loaded;
    // The callback writes to loaded by reference, so the vector is declared before the menu.
    PresetMenu menu([&](const QString& path) { loaded.push_back(path); }, nullptr, setupsDir);
    EXPECT_TRUE(menu.toolTipsVisible());
    const std::vector<Preset> presets = presetsIn(setupsDir);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(static_cast<std::size_t>(items.size()), presets.size());
    for (std::size_t i = 0; i < presets.size(); ++i) {
        QAction* item = items[static_cast<qsizetype>(i)];
        EXPECT_EQ(item->text(), presets[i].title);
        // Only the beginning is compared, which leaves room for more text after the description.
        EXPECT_TRUE(item->toolTip().startsWith(presets[i].description));
        item->trigger();
        ASSERT_EQ(loaded.size(), i + 1);
        EXPECT_EQ(loaded.back(), presets[i].path);
    }

    PresetMenu none([](const QString&) {}, nullptr, "");
    ASSERT_EQ(none.actions().size(), 1);
    EXPECT_FALSE(none.actions()[0]->isEnabled()) << "says that there are none";
}

// What a first-time user does: a preset from the menu, a world from Qt's
// file dialog, then Start with the run to stop at the optimum.
class FirstRunTest : public test::WorkbenchTest {
protected:
    QAction& item(const char* name) {
        auto* action = window().findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name;
        return *action;
    }
    QAction& preset(const QString& title) {
        for (QAction* action : window().findChild<QMenu*>("presets")->actions()) {
            if (action->text() == title) {
                return *action;
            }
        }
        // A reference must be returned even after a failure, so the Presets item itself stands in.
        ADD_FAILURE() << title.toStdString();
        return item("presets");
    }
    // Every modal dialog accepted, a file dialog with the file chosen.
    static std::function<void(QWidget&)> choosing(const QString& file) {
        // The file name is captured by value because the answerer keeps this function after the
        // argument has gone.
        return [file](QWidget& modal) {
            if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
                // Other dialogs give a null cast and are simply accepted. A file dialog needs its
                // selection before that.
                files->selectFile(file);
            }
            test::acceptModal(modal);
        };
    }
};

TEST_F(FirstRunTest, RoutingPresetThenBerlin52ThenStartStopsAtTheOptimum) {
    preset("Routing").trigger();
    EXPECT_EQ(setup().getEAX(), 10);
    EXPECT_TRUE(
        window().fileStatus().startsWith("routing.hvn loaded from " + setupsDir + "/routing.hvn: "))
        << window().fileStatus().toStdString();

    const QString berlin52 = dataDir + "/tsplib/berlin52.tsp";
    {
        // Lives only in this block, so dialogs opened later in the test are not accepted by it.
        // The titles record the chain: the file dialog first, then the ones that set up the world.
        test::ModalAnswerer answerer(choosing(berlin52));
        item("openWorld").trigger();
        EXPECT_EQ(answerer.titles, (std::vector<std::string>{"Open World", "World", "Population",
                                                             "Parameter", " "}));
    }
    EXPECT_EQ(world().getCities(), 52);
    EXPECT_EQ(recent::worlds().value(0), berlin52);
    EXPECT_EQ(recent::importFolder(), dataDir + "/tsplib");

    // Switched on before Start, so that the run ends by reaching the value.
    item("stopAtBestKnown").trigger();
    item(QString::number(commandNumber(Command::Start)).toUtf8().constData()).trigger();
    runUntilStopped(2000);
    EXPECT_EQ(world().running, 0);
    // 7542 is the known optimal tour length of berlin52.
    EXPECT_EQ(world().populations[0]->best, 7542);
    EXPECT_EQ(window().runGuide().message(),
              "Stopped: the best, 7542, reached the best-known value");
}

TEST_F(FirstRunTest, OpenSetupLoadsTheChosenFile) {
    // Written relative to the current folder, then handed to the file dialog as an absolute path.
    writeFile("mine.hvn", "Cities: 77\n");
    test::ModalAnswerer answerer(choosing(QDir::current().filePath("mine.hvn")));
    item("openSetup").trigger();
    EXPECT_EQ(setup().getCities(), 77);
    EXPECT_TRUE(window().fileStatus().startsWith("mine.hvn loaded from "));
}

} // namespace
} // namespace halvane
