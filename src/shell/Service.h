#pragma once

#include <memory>
#include <utility>

/// A long-lived service that the application root owns and a higher folder builds: `Concrete` derives from
/// `Interface`. The shell, which never sees `Concrete`, reaches the service through `api()`; code that includes the
/// concrete class's header reaches all of it through `->` and `*`, as through a std::unique_ptr<Concrete>.
template <class Concrete, class Interface>
class Service {
public:
    Service() = default;
    template <class Built>
    Service(std::unique_ptr<Built> built) : owned_(std::move(built)) {}
    template <class Built>
    Service& operator=(std::unique_ptr<Built> built) {
        owned_ = std::move(built);
        return *this;
    }

    Interface& api() const { return *owned_; }
    Concrete* get() const { return static_cast<Concrete*>(owned_.get()); }
    Concrete* operator->() const { return get(); }
    Concrete& operator*() const { return *get(); }
    explicit operator bool() const { return owned_ != nullptr; }
    void reset() { owned_.reset(); }

private:
    std::unique_ptr<Interface> owned_;
};

/// A part of a service that the service owns and the application root points at (an advert unit), seen as Service
/// sees its service: `api()` for the shell, `->` and `*` for code that includes the concrete class's header. It
/// hands the interface to whatever takes a pointer to it.
template <class Concrete, class Interface>
class ServiceRef {
public:
    ServiceRef() = default;
    ServiceRef(Interface* part) : part_(part) {}

    Interface& api() const { return *part_; }
    operator Interface*() const { return part_; }
    Concrete* get() const { return static_cast<Concrete*>(part_); }
    Concrete* operator->() const { return get(); }
    Concrete& operator*() const { return *get(); }

private:
    Interface* part_ = nullptr;
};
