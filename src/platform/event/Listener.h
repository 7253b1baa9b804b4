#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/Object.h"
#include "platform/event/Event.h"

namespace rt {

/// A function that takes an event (of any event class) or nothing, with the owner on whose life it depends.
///
///     addEventListener(Event::ENTER_FRAME, {this, &Clock::update});
///     removeEventListener(Event::ENTER_FRAME, {this, &Clock::update});
///     addEventListener(PointerEvent::UP, {this, [this](PointerEvent& event) { ... }});
///
/// Listeners made of the same owner and method are equal. One made of a lambda equals only its own copies.
class Listener {
public:
    Listener() = default;

    template <std::derived_from<Object> Owner, class Class, class... Events>
    Listener(Owner* owner, void (Class::*method)(Events&...))
        : Listener(owner, [owner, method](Events&... event) { (owner->*method)(event...); }) {
        static_assert(sizeof method <= sizeof(MethodId));
        std::memcpy(method_.data(), &method, sizeof method);
    }

    template <class Function>
    requires std::is_class_v<Function> Listener(Object* owner, Function function)
        : owner_(owner), call_(adapt(std::function{std::move(function)})) {}

    /// A listener without an owner stays until it is removed.
    template <class Function>
    requires requires {
        &Function::operator();
    } &&(!std::same_as<Function, Listener>)Listener(Function function)
        : Listener(static_cast<Object*>(nullptr), std::move(function)) {
    }

    explicit operator bool() const { return call_ != nullptr; }
    bool operator==(const Listener& other) const {
        if (call_ == other.call_) return true;
        return method_ != MethodId{} && method_ == other.method_ && owner() && owner() == other.owner();
    }

    Object* owner() const { return owner_.get(); }
    bool expired() const { return owner_.expired(); }

    /// Does nothing once the owner has gone.
    void operator()(Event& event) const {
        if (!call_ || expired()) return;
        // The call may drop both this listener and its owner.
        const auto call = call_;
        const auto owner = owner_ ? owner_->keepAlive() : nullptr;
        (*call)(event);
    }

private:
    using Call = std::function<void(Event&)>;
    using MethodId = std::array<char, 2 * sizeof(void*)>;

    static std::shared_ptr<Call> adapt(std::function<void()> function) {
        return std::make_shared<Call>([function = std::move(function)](Event&) { function(); });
    }
    template <class EventClass>
    static std::shared_ptr<Call> adapt(std::function<void(EventClass&)> function) {
        return std::make_shared<Call>(
            [function = std::move(function)](Event& event) { function(dynamic_cast<EventClass&>(event)); });
    }

    Weak<Object> owner_;
    std::shared_ptr<Call> call_;
    MethodId method_{};
};

}  // namespace rt
