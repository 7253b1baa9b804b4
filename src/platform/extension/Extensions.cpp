/*
 * Opens extension contexts through installed factories and turns a missing factory, a
 * std::exception or a null result into ExtensionError, so callers have one type to catch.
 */
#include "platform/extension/Extensions.h"

namespace rt {

std::shared_ptr<ExtensionContext> Extensions::createContext(const std::string& id) {
    const auto found = factories_.find(id);
    if (found == factories_.end()) throw ExtensionError("the extension " + id + " is not installed");
    std::shared_ptr<ExtensionContext> context;
    try {
        context = found->second();
    } catch (const std::exception& error) {
        throw ExtensionError("the extension " + id + " cannot open: " + error.what());
    }
    if (!context) throw ExtensionError("the extension " + id + " cannot open");
    return context;
}

std::string FakeExtension::call(const std::string& function, const std::vector<std::string>& arguments) {
    std::string line = function;
    for (const std::string& argument : arguments) line += " " + argument;
    // Recorded before the handler is looked up, so calls that fail are listed too: "open" with "a"
    // and "b" gives "open a b".
    calls.push_back(line);
    const auto found = handlers.find(function);
    if (found == handlers.end()) throw ExtensionError("the extension has no function " + function);
    return found->second(arguments);
}

}  // namespace rt
