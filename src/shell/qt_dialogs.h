#pragma once

#include "shell/commands.h"

class QWidget;

namespace halvane {

// Genesis and the Parameter command run the real dialogs, owned by the main window.
class QtDialogs : public CommandDialogs {
public:
    explicit QtDialogs(QWidget& owner) : owner_(owner) {}

    bool worldDialog(Setup& setup) override;
    bool populationDialog(Setup& setup) override;
    bool parameterDialog(Setup& setup) override;
    bool selectFileDialog(Setup& setup) override;
    // Select File with the world files listed first, in the folder of the
    // last import, which it remembers.
    bool selectWorldFile(Setup& setup) override;

private:
    QWidget& owner_;
};

} // namespace halvane
