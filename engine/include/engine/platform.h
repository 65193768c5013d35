// Small system services: message boxes and opening links. The window backend shows real ones;
// headless runs and tests record them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual void showMessageBox(const std::string& message, const std::string& title) = 0;
    // Opens a link with the system's opener; false when it could not.
    virtual bool openUrl(const std::string& url) = 0;
};

class RecordingSystemServices : public SystemServices {
public:
    struct MessageBox {
        std::string message;
        std::string title;
    };
    void showMessageBox(const std::string& message, const std::string& title) override;
    bool openUrl(const std::string& url) override;

    std::vector<MessageBox> messageBoxes;
    std::vector<std::string> openedUrls;
};

// The process-wide services; recording ones until the backend installs its own.
SystemServices& system();
void setSystem(std::shared_ptr<SystemServices> services);

}  // namespace engine
