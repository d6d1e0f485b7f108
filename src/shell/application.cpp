/*
 * Wires the workbench's single objects together and takes the links apart in a safe order at the
 * end.
 */
#include "shell/application.h"

#include "shell/main_window.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace halvane {

Application::Application()
    : world_(services_), statistics_(noDisplay_), idle_(world_, random_, statistics_, services_),
      window_(
          std::make_unique<MainWindow>(setup_, world_, statistics_, random_, services_, idle_)) {
    // The window needs the statistics to be built, so they start on noDisplay_ and get their real
    // display only now.
    statistics_.setDisplay(*window_);
    services_.setOwner(window_.get());
    // Logging off or shutting down asks as closing the window does.
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, window_.get(),
                     [this](QSessionManager& manager) {
                         if (manager.allowsInteraction()) {
                             const bool confirmed = window_->confirmClose();
                             manager.release();
                             if (!confirmed) {
                                 manager.cancel();
                             }
                         }
                     });
}

Application::~Application() {
    // window_ is the last member and so is destroyed first; the statistics outlive it and must not
    // keep pointing at it.
    statistics_.setDisplay(noDisplay_);
}

} // namespace halvane
