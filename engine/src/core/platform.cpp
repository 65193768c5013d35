/*
 * Keeps one process-wide SystemServices object behind system(); until setSystem() installs
 * another, it is a recorder that stores message boxes and URLs in vectors.
 */
#include "engine/platform.h"

#include "engine/log.h"

namespace engine {

void RecordingSystemServices::showMessageBox(const std::string& message, const std::string& title) {
    messageBoxes.push_back({message, title});
}

bool RecordingSystemServices::openUrl(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

namespace {

std::shared_ptr<SystemServices>& currentSystem() {
    static std::shared_ptr<SystemServices> services = std::make_shared<RecordingSystemServices>();
    return services;
}

}  // namespace

SystemServices& system() {
    return *currentSystem();
}

void setSystem(std::shared_ptr<SystemServices> services) {
    // A null argument installs a fresh recorder, so system() can dereference without a check.
    currentSystem() = services ? std::move(services) : std::make_shared<RecordingSystemServices>();
}

}  // namespace engine
