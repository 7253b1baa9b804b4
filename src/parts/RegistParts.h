#pragma once

/// Registers the parts every game scene shares: the classes that layouts place by name, and what the parts forget
/// when a day or a chapter starts. Called once at start-up, before the folders of the screens register.
void registParts();
