#pragma once
// Connects the scenes to the scene links of the overlay and the level
// screen (shell/scene_links.hpp): the one place where the openers are set,
// so that no scene has to know another scene's class.

namespace gem {

// Sets Main_Menu_Opener, Level_Screen_Opener and Necklace_Scene_Opener to
// the scenes of the game. Start-up calls it once, before the first scene.
void Link_Game_Scenes();

}  // namespace gem
