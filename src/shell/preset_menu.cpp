/*
 * Fills a menu once, at construction, with the presets of a folder; files added later do not
 * appear in it.
 */
#include "shell/preset_menu.h"

#include "shell/data_folder.h"
#include "shell/presets.h"

#include <QDir>

namespace halvane {

PresetMenu::PresetMenu(Load load, QWidget* parent, const QString& folder)
    : QMenu("&Presets", parent) {
    setObjectName("presets");
    menuAction()->setObjectName("presets");
    setToolTipsVisible(true);
    // An empty folder name is caught here because QDir would take it as the current directory.
    const std::vector<Preset> presets =
        folder.isEmpty() ? std::vector<Preset>{} : presetsIn(folder);
    for (const Preset& preset : presets) {
        // Qt reads a single & as a shortcut mark, so "A&B" must become "A&&B" to show as written.
        QAction* item = addAction(QString(preset.title).replace("&", "&&"));
        item->setToolTip(preset.description.isEmpty() ? preset.path
                                                      : preset.description + "\n" + preset.path);
        // Copies the path, since the presets are gone when the constructor returns.
        connect(item, &QAction::triggered, this, [load, path = preset.path] { load(path); });
    }
    if (presets.empty()) {
        addAction(folder.isEmpty() ? QString("No data folder found") : "No presets in " + folder)
            ->setEnabled(false);
    }
}

QString PresetMenu::presetFolder() {
    const QString data = dataFolder();
    return data.isEmpty() ? QString() : QDir(data).filePath("setups");
}

} // namespace halvane
