/*
 * Points a runtime at a temporary folder and a dead port, and collects what its frame loop throws
 * until a test takes it or the end reports it.
 */
#include "support/Headless.h"

#include <gtest/gtest.h>

#include <utility>

Headless::Headless() {
    settings.dataDir = temp.path() / "data";
    settings.installDir = ZARMENIA_SOURCE_DIR;
    // Nothing listens on this port, so no request ever leaves the machine.
    settings.appServerHost = settings.pushServerHost = settings.privacyHost = "127.0.0.1:1";
    restart();
}

Headless::~Headless() {
    // The runtime's error callback writes to errors_, so it ends before the list is read.
    runtime.reset();
    for (const std::string& error : errors_) ADD_FAILURE() << "error in the frame loop: " << error;
}

void Headless::restart() {
    runtime.reset();
    runtime = std::make_unique<rt::Runtime>(settings, time);
    runtime->onError = [this](const std::exception& error) { errors_.emplace_back(error.what()); };
    if (services) services(*runtime);
    driver = std::make_unique<rt::Driver>(*runtime, time);
}

std::vector<std::string> Headless::takeErrors() {
    // Leaves the list empty, so errors that were taken no longer fail the test.
    return std::exchange(errors_, {});
}
