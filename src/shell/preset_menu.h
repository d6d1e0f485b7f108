#pragma once

#include <QMenu>

#include <functional>

namespace halvane {

// World / "Presets": an item for each preset setup file of a folder (by
// default the setups of the program's data folder), its description as
// tooltip; choosing one loads it as Load Setup loads "setup.hvn".
class PresetMenu : public QMenu {
public:
    using Load = std::function<void(const QString& path)>;

    PresetMenu(Load load, QWidget* parent, const QString& folder = presetFolder());

    // The setups folder of the data folder; empty when there is none.
    static QString presetFolder();
};

} // namespace halvane
