#pragma once

#include "services/services.h"

#include <string>

namespace halvane {

// Services without a screen: fatal messages go to standard error and end the
// process with status 1, warnings answer OK, information texts collect in a
// sink the caller reads.
class HeadlessServices : public Services {
public:
    [[noreturn]] void fatal(const std::string& message) override;
    bool warning(const std::string& text) override;
    void information(const std::string& text) override;

    // Every information text since the last take, each followed by a line feed.
    std::string takeInformation();
    const std::string& information() const { return sink_; }

    // What the next warning answers (OK by default).
    void answerWarnings(bool ok) { warningAnswer_ = ok; }
    const std::string& lastWarning() const { return lastWarning_; }

protected:
    void showBusyFrame(int) override {}
    void showNormalCursor() override {}

private:
    std::string sink_;
    std::string lastWarning_;
    bool warningAnswer_ = true;
};

} // namespace halvane
