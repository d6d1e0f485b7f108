#include "modal_answerer.h"

#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/recent_worlds.h"
#include "support/temp_dir.h"
#include "support/working_directory.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSettings>

namespace halvane {
namespace {

// A settings file written by hand, by another program or by a crash holds any
// number of worlds and paths of any length; the start reads what it shows.
class RecentSettingsTest : public testing::Test {
protected:
    RecentSettingsTest() { QSettings().clear(); }
    ~RecentSettingsTest() override { QSettings().clear(); }

    test::TempDir dir;
    test::WorkingDirectory here{dir.root()};
};

TEST_F(RecentSettingsTest, TheStartShowsTheFirstWorldsOfPathLength) {
    const QString longest = "/" + QString(recent::maxPathLength - 1, 'w');
    QStringList stored{"/gone.tsp", longest, longest + "w"};
    for (int i = 0; stored.size() < 1000; ++i) {
        stored << QString("/w%1.tsp").arg(i);
    }
    QSettings().setValue(recent::worldsKey, stored);
    QStringList shown = stored.mid(0, recent::maxWorlds);
    shown.removeAt(2);

    Application app;
    auto* menu = app.mainWindow().findChild<QMenu*>("recent");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), shown.size() + 2) << "the worlds, a separator, Clear List";
    EXPECT_EQ(menu->actions().value(1)->text(), "&2 " + longest);
    EXPECT_EQ(menu->actions().value(2)->text(), "&3 /w0.tsp");
    EXPECT_EQ(recent::worlds(), shown);

    // A world that is gone leaves the list; the ones shown stay.
    const test::ModalAnswerer answerer(test::acceptModal);
    menu->actions().value(0)->trigger();
    EXPECT_EQ(QSettings().value(recent::worldsKey).toStringList(), shown.mid(1));
}

TEST_F(RecentSettingsTest, AFolderLongerThanAPathIsNone) {
    const QString longest = "/" + QString(recent::maxPathLength - 1, 'f');
    for (const QString& folder : {QString("/data/worlds"), longest}) {
        recent::setImportFolder(folder);
        EXPECT_EQ(recent::importFolder(), folder);
    }
    QSettings().setValue(recent::folderKey, longest + "f");
    EXPECT_EQ(recent::importFolder(), QString());
}

} // namespace
} // namespace halvane
