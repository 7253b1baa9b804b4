#pragma once

#include <string_view>

#include "media/Pictures.h"

/// The painters of the pictures that have no file (docs/assets.md). Each answers null for a name that is not its own.
namespace art {

/// Objects with their dirt and black-light marks, thumbnails and signatures, from the parsed master data.
Picture paintItem(std::string_view name);
/// Shopkeepers, townspeople and staff.
Picture paintPerson(std::string_view name);
/// The covers and the paper of the catalogue.
Picture paintBook(std::string_view name);
/// Coins, the side strip and the app wall's backdrop, close button and title.
Picture paintProp(std::string_view name);
/// What the examination desk needs: the cloth's brush.
Picture paintDesk(std::string_view name);
/// The streets and houses of the districts, the world map and its icons, the dump and its lucky bag.
Picture paintTown(std::string_view name);

}  // namespace art
