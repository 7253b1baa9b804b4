/*
 * Keeps one MyClick entry per display object and passes each registration, look and key on to it.
 * The registering methods and setKey create the entry on first use through entryOf, while the look
 * setters and getKey only look it up with find. Entries refer weakly to their objects, so those
 * whose object is gone stay in the list until removeEventListenerAll sweeps them out.
 */
#include "shell/MyClickManager.h"

#include "platform/display/DisplayObjectContainer.h"
#include "shell/MyClick.h"

MyClickManager::MyClickManager(double commonDownMeido) : commonDownMeido_(commonDownMeido) {}

MyClickManager::~MyClickManager() = default;

void MyClickManager::addEventListener(rt::DisplayObject& object, const rt::Listener& onClick) {
    addEventListenerDownUp(object, {}, onClick);
}

void MyClickManager::addEventListenerDown(rt::DisplayObject& object, const rt::Listener& onPress) {
    addEventListenerDownUp(object, onPress, {});
}

void MyClickManager::addEventListenerDownUp(rt::DisplayObject& object, const rt::Listener& onPress,
                                            const rt::Listener& onClick) {
    MyClick& entry = entryOf(object);
    // Set on every call, even when the handlers are then ignored, so a special pressed look has to
    // be given with setDownMeido after this. Entries made by the other methods start at 0, which
    // is no change in brightness.
    entry.meido = commonDownMeido_;
    entry.setPressAndClick(onPress, onClick);
}

void MyClickManager::addEventListenerUP(rt::DisplayObject& object, const rt::Listener& onRelease) {
    entryOf(object).setRelease(onRelease);
}

void MyClickManager::addEventListenerMove(rt::DisplayObject& object, const rt::Listener& onDrag) {
    entryOf(object).setDrag(onDrag);
}

void MyClickManager::addEventListenerOut(rt::DisplayObject& object, const rt::Listener& onSlideOff) {
    entryOf(object).setSlideOff(onSlideOff);
}

void MyClickManager::setKey(rt::DisplayObject& object, int key) {
    entryOf(object).key = key;
}

int MyClickManager::getKey(const rt::Event& event) const {
    // An entry whose object is gone also yields null, so searching for a null target could return
    // the key of such an entry.
    const MyClick* entry = event.target() ? find(event.target()) : nullptr;
    return entry ? entry->key : 0;
}

void MyClickManager::setDownMeido(rt::DisplayObject& object, double meido) {
    if (MyClick* entry = find(&object)) entry->meido = meido;
}

void MyClickManager::setDefaultMeido(rt::DisplayObject& object, double meido) {
    if (MyClick* entry = find(&object)) entry->setDefaultMeido(meido);
}

void MyClickManager::removeEventListener(rt::DisplayObject& object) {
    // The handlers go before the entry does, because ending the press is what gives the object its
    // released look back.
    if (MyClick* entry = find(&object)) entry->clearHandlers();
    std::erase_if(myClickArr_, [&](const auto& entry) { return entry->obj.get() == &object; });
}

void MyClickManager::removeEventListenerAll(rt::DisplayObject& container) {
    const rt::DisplayObjectContainer* inside = container.asContainer();
    std::erase_if(myClickArr_, [&](const auto& entry) {
        const rt::DisplayObject* object = entry->obj.get();
        // Entries of vanished objects go too, whichever container was named. The container itself
        // is excluded by address, so its entry is only emptied.
        const bool goes = !object || (object != &container && inside && inside->contains(*object));
        if (goes || object == &container) entry->clearHandlers();
        return goes;
    });
}

void MyClickManager::moveTimerStopAll() {
    // The press itself goes on: lifting the finger over the object still makes a click.
    for (const auto& entry : myClickArr_) entry->stopDragPoll();
}

std::vector<const rt::DisplayObject*> MyClickManager::objects() const {
    std::vector<const rt::DisplayObject*> objects;
    for (const auto& entry : myClickArr_) {
        if (const rt::DisplayObject* object = entry->obj.get()) objects.push_back(object);
    }
    return objects;
}

MyClick* MyClickManager::find(const rt::Object* object) const {
    const auto found = std::ranges::find_if(myClickArr_, [&](const auto& entry) { return entry->obj.get() == object; });
    return found == myClickArr_.end() ? nullptr : found->get();
}

MyClick& MyClickManager::entryOf(rt::DisplayObject& object) {
    if (MyClick* entry = find(&object)) return *entry;
    // The vector holds pointers, so the returned reference stays good when later registrations
    // make it grow.
    return *myClickArr_.emplace_back(std::make_shared<MyClick>(object));
}
