/*
 * Takes both hosts once, as they are const, from the runtime's settings.
 */
#include "state/GameRoot.h"

#include "platform/Runtime.h"
#include "state/Pro.h"
#include "state/TextManager.h"

GameRoot::GameRoot()
    : domain(rt::runtime().settings().appServerHost), push_domain(rt::runtime().settings().pushServerHost) {}

// Defined here because the unique_ptr members need the complete Pro and TextManager.
GameRoot::~GameRoot() = default;
