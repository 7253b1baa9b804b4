#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/drive/Driver.h"
#include "support/TempDir.h"

/// A runtime on a manual clock with silent sound, the shipped assets and a temporary storage folder.
/// Fixtures and benchmarks derive from it or hold one.
class Headless {
public:
    Headless();
    ~Headless();

    /// Ends the runtime with all that is on its stage, as the end of the process would, and makes a new one from
    /// `settings`. The storage folder and the wall clock carry over.
    void restart();

    /// The messages of the errors that game code threw into the frame loop. Any left at the end fail the test.
    std::vector<std::string> takeErrors();

    /// Runs on every new runtime, before anything else: a test puts in its fakes of the phone's services here.
    std::function<void(rt::Runtime&)> services;

    TempDir temp;
    rt::Settings settings;
    rt::ManualTime time;
    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<rt::Driver> driver;

private:
    std::vector<std::string> errors_;
};
