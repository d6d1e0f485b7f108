#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace halvane::test {

// Answers every modal dialog or message box that opens while it lives: the
// answer gets the open window and must close it. Records the window titles
// in the order the windows opened.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget&)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && !answering_) {
                answering_ = true;
                titles.push_back(modal->windowTitle().toStdString());
                answer_(*modal);
                answering_ = false;
            }
        });
        timer_.start();
    }

    std::vector<std::string> titles;

private:
    std::function<void(QWidget&)> answer_;
    QTimer timer_;
    bool answering_ = false;
};

// Accepts a dialog, or presses OK in a message box.
void acceptModal(QWidget& modal);
// Rejects a dialog, or presses Cancel in a message box.
void rejectModal(QWidget& modal);

} // namespace halvane::test
