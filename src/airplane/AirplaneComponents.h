#pragma once

namespace Quorvel {

// Registers the component types of the player airplane (airplane/) with the scene reader.
void RegisterAirplaneComponents();

}  // namespace Quorvel
