#pragma once
// Every resource file the scenes load, by name, in one place: the game code
// names its pictures, sounds, fonts and particle descriptions through these
// constants, the resource generator writes exactly these files, and the asset
// tests check that each of them exists and loads.
//
// Sections: pictures, particle descriptions, sounds, font, per-level and
// per-stone name patterns, the lists used to walk them all.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace gem::resources {

// --- Pictures --------------------------------------------------------------

// Backgrounds (portrait 640 x 1136).
inline constexpr std::string_view LD_BG = "LD_BG.png";
inline constexpr std::string_view MS_BG = "MS_BG.png";
inline constexpr std::string_view LS_BG = "LS_BG.png";
inline constexpr std::string_view DM_BG = "DM_BG.jpg";
inline constexpr std::string_view DM_Blank_Bg = "DM_Blank_Bg.png";

// Loading screen and main menu.
inline constexpr std::string_view LD_Title = "LD_Title.png";
inline constexpr std::string_view LD_Progress_Back = "LD_Progress_Back.png";
inline constexpr std::string_view LD_Progress_Up = "LD_Progress_Up.png";
inline constexpr std::string_view MS_Title = "MS_Title.png";
inline constexpr std::string_view MS_Play = "MS_Play.png";
inline constexpr std::string_view MS_Object_1 = "MS_Object_1.png";
inline constexpr std::string_view MS_Object_2 = "MS_Object_2.png";
inline constexpr std::string_view MS_privacy_policy = "MS_privacy_policy.png";

// Settings overlay, its popups and the level-complete popup.
inline constexpr std::string_view Black_Screen = "Black_Screen.png";
inline constexpr std::string_view BT_SETTING = "BT_SETTING.png";
inline constexpr std::string_view BT_Previous = "BT_Previous.png";
inline constexpr std::string_view BT_Setting_Popup = "BT_Setting_Popup.png";
inline constexpr std::string_view BT_ON = "BT_ON.png";
inline constexpr std::string_view BT_OFF = "BT_OFF.png";
inline constexpr std::string_view BT_HOME = "BT_HOME.png";
inline constexpr std::string_view BT_RESUME = "BT_RESUME.png";
inline constexpr std::string_view BT_CLOSE = "BT_CLOSE.png";
inline constexpr std::string_view BT_EXIT_POPUP = "BT_EXIT_POPUP.png";
inline constexpr std::string_view BT_YES = "BT_YES.png";
inline constexpr std::string_view BT_NO = "BT_NO.png";
inline constexpr std::string_view BT_LCPopup = "BT_LCPopup.png";
inline constexpr std::string_view LC_NEXT = "LC_NEXT.png";
inline constexpr std::string_view LC_Level = "LC_Level.png";

// Decoration scene.
inline constexpr std::string_view DM_Panel = "DM_Panel.png";
inline constexpr std::string_view DM_Panel_Use = "DM_Panel_Use.png";
inline constexpr std::string_view DM_Panel_Box = "DM_Panel_Box.png";
inline constexpr std::string_view DM_Selection_Button = "DM_Selection_Button.png";
// A lit gold frame around the selected kind's box.
inline constexpr std::string_view DM_Panel_Box_Lit = "DM_Panel_Box_Lit.png";
inline constexpr std::string_view DM_Progress_Back = "DM_Progress_Back.png";
inline constexpr std::string_view DM_Progress_Up = "DM_Progress_Up.png";
inline constexpr std::string_view BT_RESET = "BT_RESET.png";
inline constexpr std::string_view BT_Hint = "BT_Hint.png";
inline constexpr std::string_view BT_AutoFill = "BT_AutoFill.png";
inline constexpr std::string_view Diamond_AD = "Diamond_AD.png";
inline constexpr std::string_view Hint_Popup_Image = "Hint_Popup_Image.png";
inline constexpr std::string_view BT_OK_BTN = "BT_OK_BTN.png";
inline constexpr std::string_view DM_Stone_1 = "DM_Stone_1.png";  // the tutorial's demo stone
inline constexpr std::string_view DM_Page = "DM_Page.png";

// Tutorial hand indicator.
inline constexpr std::string_view Hand_indication = "Hand_indication.png";
inline constexpr std::string_view Round_Indication = "Round_Indication.png";
inline constexpr std::string_view Arrow_Indication = "Arrow_Indication.png";

// Level screen.
inline constexpr std::string_view LS_Box = "LS_Box.png";
inline constexpr std::string_view LS_Nacklash_Box = "LS_Nacklash_Box.png";
inline constexpr std::string_view LS_Box_Light = "LS_Box_Light.png";
inline constexpr std::string_view LS_Progress_Back = "LS_Progress_Back.png";
inline constexpr std::string_view LS_Progress_Up = "LS_Progress_Up.png";
inline constexpr std::string_view LS_Number_Plaque = "LS_Number_Plaque.png";  // carries the design's number
inline constexpr std::string_view LS_Done_Mark = "LS_Done_Mark.png";          // on a finished design's box
inline constexpr std::string_view LS_Replay = "LS_Replay.png";                // plays a finished design back

// The desktop's stand-in for a rewarded video.
inline constexpr std::string_view Reward_Popup = "Reward_Popup.png";
inline constexpr std::string_view Reward_Ring = "Reward_Ring.png";          // the ring's empty settings
inline constexpr std::string_view Reward_Ring_Gem = "Reward_Ring_Gem.png";  // one lit setting

// The playback of a finished design.
inline constexpr std::string_view RP_Save = "RP_Save.png";  // keeps its picture

// --- Particle descriptions -------------------------------------------------

inline constexpr std::string_view fallingstar = "fallingstar.plist";
inline constexpr std::string_view PlayParticle = "PlayParticle.plist";
inline constexpr std::string_view Single_Star_Particle = "Single_Star_Particle.plist";
inline constexpr std::string_view Stone_Apply_Particle = "Stone_Apply_Particle.plist";
inline constexpr std::string_view Diamond_Hint_Particle = "Diamond_Hint_Particle.plist";
inline constexpr std::string_view Reward_Particle = "Reward_Particle.plist";
inline constexpr std::string_view Tool_Complete_3 = "Tool_Complete_3.plist";

// --- Sounds ----------------------------------------------------------------

inline constexpr std::string_view MainBgSound = "MainBgSound.mp3";
inline constexpr std::string_view Button_Press = "Button_Press.mp3";
inline constexpr std::string_view Tap_Button = "Tap_Button.mp3";
inline constexpr std::string_view Sparkle = "Sparkle.mp3";
inline constexpr std::string_view PanelIn = "PanelIn.mp3";
inline constexpr std::string_view PanelOut = "PanelOut.mp3";
inline constexpr std::string_view Button_Scale = "Button_Scale.mp3";
inline constexpr std::string_view Tool_Exit = "Tool_Exit.mp3";
inline constexpr std::string_view View_Done_Particle = "View_Done_Particle.mp3";
inline constexpr std::string_view Tap_On_Image = "Tap_On_Image.mp3";
inline constexpr int kPlacementSoundCount = 8;  // "SFX_1.mp3" .. "SFX_8.mp3"

// --- Font ------------------------------------------------------------------

inline constexpr std::string_view IMPACT = "IMPACT.TTF";

// --- Name patterns (printf style) ------------------------------------------

inline constexpr const char* SFX_Pattern = "SFX_%d.mp3";                                  // 1..8
inline constexpr const char* Diamond_Data_Store_Pattern = "Diamond_Data_Store_%d.plist";  // level
inline constexpr const char* DM_Nacklash_Border_Pattern = "DM_Nacklash_Border_%d.png";    // level
inline constexpr const char* DM_Nacklash_Pattern = "DM_Nacklash_%d_%d.png";               // level, kind
inline constexpr const char* Nacklace_Photo_Pattern = "Nacklace_Photo_%d.png";            // written at run time
inline constexpr const char* Nacklace_Photo_Box_Pattern = "Nacklace_Photo_%d_Box.png";    // its copy at box size
inline constexpr const char* DM_Stone_Pattern = "DM_Stone_%d.png";
inline constexpr const char* A_DM_Stone_Pattern = "A_DM_Stone_%d.png";
inline constexpr const char* C_DM_Stone_Pattern = "C_DM_Stone_%d.png";
inline constexpr int kLevelCount = 48;

// Fills a pattern with one or two numbers ("SFX_%d.mp3", 3 -> "SFX_3.mp3").
inline std::string formatName(const char* pattern, int first) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, first);
  return buffer;
}
inline std::string formatName(const char* pattern, int first, int second) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, first, second);
  return buffer;
}

// --- Lists -----------------------------------------------------------------
// clang-format off

// The pictures of the user interface: everything above except the stones and
// the per-level necklace pictures.
inline constexpr std::array kInterfacePictures{
    LD_BG, MS_BG, LS_BG, DM_BG, DM_Blank_Bg, LD_Title, LD_Progress_Back, LD_Progress_Up,
    MS_Title, MS_Play, MS_Object_1, MS_Object_2, MS_privacy_policy, Black_Screen, BT_SETTING,
    BT_Previous, BT_Setting_Popup, BT_ON, BT_OFF, BT_HOME, BT_RESUME, BT_CLOSE, BT_EXIT_POPUP,
    BT_YES, BT_NO, BT_LCPopup, LC_NEXT, LC_Level, DM_Panel, DM_Panel_Use, DM_Panel_Box,
    DM_Selection_Button, DM_Panel_Box_Lit, DM_Progress_Back, DM_Progress_Up, BT_RESET, BT_Hint, BT_AutoFill,
    Diamond_AD, Hint_Popup_Image, BT_OK_BTN, Hand_indication, Round_Indication, Arrow_Indication,
    LS_Box, LS_Nacklash_Box, LS_Box_Light, LS_Progress_Back, LS_Progress_Up, LS_Number_Plaque,
    LS_Done_Mark, Reward_Popup, Reward_Ring, Reward_Ring_Gem, LS_Replay, RP_Save};

inline constexpr std::array kParticleDescriptions{
    fallingstar, PlayParticle, Single_Star_Particle, Stone_Apply_Particle,
    Diamond_Hint_Particle, Reward_Particle, Tool_Complete_3};

// The sound effects other than the placement chimes (SFX_Pattern).
inline constexpr std::array kEffectSounds{
    Button_Press, Tap_Button, Sparkle, PanelIn, PanelOut,
    Button_Scale, Tool_Exit, View_Done_Particle, Tap_On_Image};

inline constexpr std::array kFonts{IMPACT};

// clang-format on

// Every sound effect file: the named ones, then "SFX_1.mp3" .. "SFX_8.mp3".
inline std::vector<std::string> allEffectSoundNames() {
  std::vector<std::string> names(kEffectSounds.begin(), kEffectSounds.end());
  for (int n = 1; n <= kPlacementSoundCount; ++n) names.push_back(formatName(SFX_Pattern, n));
  return names;
}

}  // namespace gem::resources
