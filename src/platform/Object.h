#pragma once

#include <memory>

namespace rt {

/// Base of everything that listeners, timers and tweens may point at without keeping it alive.
/// It works for objects of any ownership, and already inside their constructors.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Expires when the object is destroyed.
    std::weak_ptr<const void> lifetime() const {
        if (!lifetime_) lifetime_ = std::make_shared<char>();
        return lifetime_;
    }

    /// Holds the object across a call that might drop it. Empty unless a shared_ptr owns the object.
    std::shared_ptr<Object> keepAlive() { return weak_from_this().lock(); }

private:
    mutable std::shared_ptr<const void> lifetime_;
};

/// The owning pointer of an object that was made with std::make_shared.
template <class T>
std::shared_ptr<T> shared(T& object) {
    return std::static_pointer_cast<T>(object.shared_from_this());
}

/// A pointer that turns null when its object is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : object_(object) {
        if (object) lifetime_ = object->lifetime();
    }

    T* get() const { return lifetime_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// True when it pointed at an object that has gone since.
    bool expired() const { return object_ && lifetime_.expired(); }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

}  // namespace rt
