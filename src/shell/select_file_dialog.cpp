/*
 * Lets the user browse folders and stores the chosen name in a Setup. folder_ is the folder on
 * display, and fillControls() rebuilds the list from it whenever the folder or the filter changes.
 * Selecting an entry copies its text to the name field, which accept() reads, so a typed name
 * works as well as a selected one.
 */
#include "shell/select_file_dialog.h"

#include "params/setup.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace halvane {

namespace {

// The item data role that holds a directory's bare name. Files leave it unset, so a valid value is
// what marks an entry as a directory.
constexpr int isDirectory = Qt::UserRole;
constexpr int maxDirectoryText = 128;

QDir startFolder(const QString& folder) {
    // An empty path or a folder that no longer exists falls back to the current directory.
    return !folder.isEmpty() && QDir(folder).exists() ? QDir(folder) : QDir::current();
}

} // namespace

SelectFileDialog::SelectFileDialog(Setup& setup, QWidget* owner, std::vector<FileFilter> filters,
                                   const QString& folder)
    : ControlDialog("Select File", owner), setup_(setup), filters_(std::move(filters)),
      folder_(startFolder(folder)), name_(new QLineEdit(this)), list_(new QListWidget(this)),
      directory_(new QLineEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    list_->setObjectName("8");
    directory_->setObjectName("53");
    directory_->setReadOnly(true);
    layout->addWidget(name_);
    layout->addWidget(list_);
    if (!filters_.empty()) {
        filter_ = new QComboBox(this);
        filter_->setObjectName("filter");
        // Filled before the signal is connected: adding the first item changes the current index,
        // which would call fillControls() while the dialog is still being built.
        for (const FileFilter& filter : filters_) {
            filter_->addItem(filter.name);
        }
        layout->addWidget(filter_);
        connect(filter_, &QComboBox::currentIndexChanged, this, [this] { fillControls(); });
    }
    layout->addWidget(directory_);
    addOkCancel(*layout);
    // The item is null when no entry is current; the name field is then emptied.
    connect(list_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { name_->setText(item ? item->text() : QString()); });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { enter(*item); });
    fillControls();
}

void SelectFileDialog::fillControls() {
    const QStringList patterns =
        filter_ != nullptr ? filters_[static_cast<std::size_t>(filter_->currentIndex())].patterns
                           : QStringList();
    list_->clear();
    for (const QString& file :
         folder_.entryList(patterns, QDir::Files | QDir::Hidden, QDir::Name)) {
        list_->addItem(file);
    }
    // The patterns are not passed here, so a file filter does not hide subdirectories. NoDot
    // leaves out "." but keeps "..", the way up.
    for (const QString& dir :
         folder_.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDot, QDir::Name)) {
        auto* item = new QListWidgetItem("[" + dir + "]", list_);
        item->setData(isDirectory, dir);
    }
    directory_->setText(folder_.absolutePath().left(maxDirectoryText));
}

// A directory is stored with a trailing slash, a file as listed; both are
// named from the folder listed, which becomes the current directory.
void SelectFileDialog::accept() {
    const QListWidgetItem* item = list_->currentItem();
    // The entry counts as a directory only while the name field still shows its text. With
    // "[maps]" selected and untouched, "maps/" is stored; if the user types over it, the typed
    // text is stored.
    const bool directory =
        item && item->text() == name_->text() && item->data(isDirectory).isValid();
    const QString name = directory ? item->data(isDirectory).toString() + "/" : name_->text();
    if (folder_ != QDir::current()) {
        QDir::setCurrent(folder_.absolutePath());
    }
    setup_.setFileName(name.toStdString());
    ControlDialog::accept();
}

// A file ends the dialog as OK does; a directory becomes the current one.
// When neither works (the entry is gone, the directory cannot be entered)
// the folder is listed again.
void SelectFileDialog::enter(const QListWidgetItem& item) {
    if (!item.data(isDirectory).isValid() && QFileInfo(folder_.filePath(item.text())).isFile()) {
        accept();
        return;
    }
    // setCurrent() returns false when the directory cannot be entered, and folder_ then stays. On
    // success the folder is read back from QDir::current(), so going up yields the parent's own
    // path and not one ending in "..".
    if (item.data(isDirectory).isValid() &&
        QDir::setCurrent(folder_.filePath(item.data(isDirectory).toString()))) {
        folder_ = QDir::current();
    }
    fillControls();
}

} // namespace halvane
