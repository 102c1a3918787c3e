// The names of the game's notifications, every one in one place. Each says who posts it and who
// listens; the names themselves are the game's own and never change.
#pragma once

// ---- the end of a battle ----------------------------------------------------------------------
inline constexpr const char* kNoteWin = "Win";               // world step: the last wave is gone -> Game
inline constexpr const char* kNoteFail = "Fail";             // a hit took the player's last health -> Game
inline constexpr const char* kNoteRevived = "fuhuoSuccess";  // HUD: a revive was paid -> Game
// ---- the HUD's counters -----------------------------------------------------------------------
inline constexpr const char* kNoteGoldChanged = "UpDataGold";     // gold spent or won -> HUD, both shops
inline constexpr const char* kNoteHealthChanged = "UpDataBlood";  // player's health -> HUD
inline constexpr const char* kNoteProgress = "UpDataJinDu";       // one more spawn -> HUD's progress bar
// ---- the HUD's cards and tutorial ------------------------------------------------------------
inline constexpr const char* kNoteShowIntroduce = "ShowIntroduce";  // next enemy introduction card -> HUD
inline constexpr const char* kNoteShowEvent = "ShowEvent";          // the level's story card -> HUD
inline constexpr const char* kNoteHideEvent = "delEvent";           // the first tap takes the card away -> HUD
inline constexpr const char* kNoteTeachEnd = "TeachEnd";            // the battle tutorial's last step -> HUD
// ---- the trial of a dropped gun --------------------------------------------------------------
inline constexpr const char* kNoteTryBuySuccess = "trybuySuccess";  // HUD: the trial gun was bought -> Game
inline constexpr const char* kNoteTryBuyFail = "trybuyFail";        // HUD: it was not -> Game
// ---- the application --------------------------------------------------------------------------
inline constexpr const char* kNotePause = "Enter_stop";   // back in the foreground -> HUD's pause screen
inline constexpr const char* kNoteExitGame = "exitGame";  // the leave-the-game dialog confirmed -> main menu
