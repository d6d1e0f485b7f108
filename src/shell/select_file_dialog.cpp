#include "shell/select_file_dialog.h"

#include "params/setup.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace halvane {

namespace {

constexpr int isDirectory = Qt::UserRole;
constexpr int maxDirectoryText = 128;

} // namespace

SelectFileDialog::SelectFileDialog(Setup& setup, QWidget* owner)
    : ControlDialog("Select File", owner), setup_(setup), name_(new QLineEdit(this)),
      list_(new QListWidget(this)), directory_(new QLineEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    list_->setObjectName("8");
    directory_->setObjectName("53");
    directory_->setReadOnly(true);
    layout->addWidget(name_);
    layout->addWidget(list_);
    layout->addWidget(directory_);
    addOkCancel(*layout);
    connect(list_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { name_->setText(item ? item->text() : QString()); });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { enter(*item); });
    fillControls();
}

void SelectFileDialog::fillControls() {
    const QDir here = QDir::current();
    list_->clear();
    for (const QString& file : here.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        list_->addItem(file);
    }
    for (const QString& dir : here.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDot, QDir::Name)) {
        auto* item = new QListWidgetItem("[" + dir + "]", list_);
        item->setData(isDirectory, dir);
    }
    directory_->setText(QDir::currentPath().left(maxDirectoryText));
}

// A directory is stored with a trailing slash, a file as listed.
void SelectFileDialog::accept() {
    const QListWidgetItem* item = list_->currentItem();
    const bool directory =
        item && item->text() == name_->text() && item->data(isDirectory).isValid();
    const QString name = directory ? item->data(isDirectory).toString() + "/" : name_->text();
    setup_.setFileName(name.toStdString());
    ControlDialog::accept();
}

// A file ends the dialog as OK does; a directory becomes the current one.
// When neither works (the entry is gone, the directory cannot be entered)
// the current directory is listed again.
void SelectFileDialog::enter(const QListWidgetItem& item) {
    if (!item.data(isDirectory).isValid() && QFileInfo(item.text()).isFile()) {
        accept();
        return;
    }
    if (item.data(isDirectory).isValid()) {
        QDir::setCurrent(item.data(isDirectory).toString());
    }
    fillControls();
}

} // namespace halvane
