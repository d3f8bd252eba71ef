#pragma once

namespace engine {
class World;
}

namespace testsupport {

class ContentFixture;

// The game as it starts for a player past the tutorial: the save saying so is written into
// the world's data folder (the world holds its Storage), the game scene loads, and the world
// steps until the game controller has the headquarters on top of it. False when it never
// came, with the test's failure added.
bool StartAtHeadquarters(ContentFixture& content, engine::World& world);

} // namespace testsupport
