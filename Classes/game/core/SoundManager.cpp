/*
 * Maps effect and music ids to sound files and passes playback, volume and pause calls to the
 * audio engine. Nothing is stored here but the two file tables; whether sound is on is asked of
 * the current player at each play call, so a changed setting counts from the next sound. Effects
 * and music have separate switches. A missing player, file or audio engine makes a play call do
 * nothing.
 */
#include "game/core/SoundManager.h"

#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"

namespace {

const std::map<int, std::string>& effectTable() {
    // Built once, on the first lookup, and never changed afterwards, so pointers to its texts stay
    // valid until the program ends.
    static const std::map<int, std::string> table = [] {
        const std::string basic = "sounds/basic/";
        const std::string powerups = "sounds/powerups/";
        const std::string blockers = "sounds/blockers/";
        const std::string hazards = "sounds/hazards/";
        const std::string collect = "sounds/objectives/collect/";
        const std::string reveal = "sounds/objectives/reveal/";
        const std::string fill = "sounds/objectives/fill/";
        const std::string blank = "sounds/blank_placeholder.ogg";
        // The ids have gaps, such as 5, 32 to 36, 45 and 46; looking one of them up finds nothing
        // and plays nothing. Ids that use the blank file do have an entry and go to the audio
        // engine like the others. The keys must match the values of EffectsList.
        return std::map<int, std::string>{
            {0, basic + "button_01.ogg"},
            {1, basic + "button_01.ogg"},
            {2, basic + "ask_moves_01.ogg"},
            {3, powerups + "powerups_selection_01.ogg"},
            {4, basic + "level_node_tapped_01.ogg"},
            {6, basic + "5_moves_left_01.ogg"},
            {7, basic + "tile_swap_01.ogg"},
            {8, basic + "tile_pop_01.ogg"},
            {9, basic + "powerup_made_01.ogg"},
            {10, basic + "star_01.ogg"},
            {11, basic + "star_02.ogg"},
            {12, basic + "star_03.ogg"},
            {13, powerups + "powerup_rocket_01.ogg"},
            {14, powerups + "powerup_flowerpot_01.ogg"},
            {15, powerups + "powerup_twoshot_01.ogg"},
            {16, powerups + "powerup_chakra_01.ogg"},
            {17, blank},
            {18, powerups + "powerup_broom_01.ogg"},
            {19, powerups + "powerup_tile_swap_01.ogg"},
            {20, blockers + "blocker_mud_02.ogg"},
            {21, blockers + "blocker_stone_break.ogg"},
            {22, blockers + "blocker_twig_01.ogg"},
            {23, blockers + "blocker_leaf_01.ogg"},
            {24, hazards + "hazard_pinwheel_activated_01.ogg"},
            {25, hazards + "hazard_icespawner_spread_01.ogg"},
            {26, hazards + "hazard_cloud_activated_01.ogg"},
            {27, hazards + "hazard_cloud_deactivated_01.ogg"},
            {28, hazards + "hazard_pinwheel_destroyed_01.ogg"},
            {29, hazards + "hazard_icespawner_destroyed_01.ogg"},
            {30, hazards + "hazard_cloud_destroyed_01.ogg"},
            {31, hazards + "hazard_conveyor_belt_01.ogg"},
            {37, collect + "obj_collect_flowswirlet_01.ogg"},
            {38, collect + "obj_collect_potshake_01.ogg"},
            {39, collect + "obj_collect_butterfliesrelease_01.ogg"},
            {40, reveal + "obj_reveal_tile_breaking_01.ogg"},
            {41, reveal + "obj_reveal_swirlet_collect_01.ogg"},
            {42, reveal + "obj_reveal_swirlet_flybook_01.ogg"},
            {43, fill + "obj_collect_butterfliesrelease_01.ogg"},
            {44, blank},
            {47, basic + "moves_to_rockets_02.ogg"},
            {48, blank},
            {49, basic + "level_win_01.ogg"},
            {50, basic + "level_lost_01.ogg"},
            {51, basic + "level_complete_02.ogg"},
            {52, basic + "intermission_screen_01.ogg"},
            {53, basic + "shuffle_01.ogg"},
            {56, basic + "mirel_popout_intro01.ogg"},
            {57, basic + "page_flipping_01.ogg"},
            {58, basic + "page_flip_single_01.ogg"},
            {59, basic + "map_coloring_01.ogg"},
        };
    }();
    return table;
}

// The position is the music id, so the order of the entries matters: 0 is the game theme and 1 the
// grid theme.
const char* const kMusic[] = {"sounds/music/game_theme.ogg", "sounds/music/grid_theme.ogg"};

// Null when there is no game manager or no player yet; the play functions then stay silent.
Player* player() {
    GameManager* game = GameManager::getInstance();
    return game != nullptr ? game->getPlayer() : nullptr;
}

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

// Both ends are allowed. NaN fails both comparisons, so it is refused like any value outside the
// range.
bool inUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }

}  // namespace

namespace {

// The table's own text, so a played effect needs no temporary copy of it.
const std::string* effectPath(int id) {
    const auto& table = effectTable();
    auto it = table.find(id);
    // Uses find rather than an index, which a const map does not offer and which would otherwise
    // add an empty entry for an unknown id.
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

const char* SoundManager::effectFile(int id) {
    const std::string* path = effectPath(id);
    // The characters belong to the static table, so the caller must not free them.
    return path ? path->c_str() : nullptr;
}

const char* SoundManager::musicFile(int id) {
    // The limit is computed from the array, so a new track needs no change here. With two entries,
    // ids 0 and 1 pass while -1 and 2 give null.
    if (id < 0 || id >= static_cast<int>(sizeof kMusic / sizeof kMusic[0])) return nullptr;
    return kMusic[id];
}

void SoundManager::playEffects(EffectsList id) {
    Player* p = player();
    // The player's effects switch is tested before the table lookup. It is separate from the one
    // playMusic reads, so either kind can be off alone.
    if (p == nullptr || !p->getEffectsSoundOn()) return;
    const std::string* file = effectPath(id);
    if (file == nullptr || audio() == nullptr) return;
    // Played once, not looped, at normal pitch, centred and at full gain.
    audio()->playEffect(*file, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playMusic(MusicList id) {
    Player* p = player();
    // Only the start is held back here; music that is already playing is not stopped by this test.
    if (p == nullptr || !p->getSoundOn()) return;
    const char* file = musicFile(id);
    if (file == nullptr || audio() == nullptr) return;
    // The true asks for looping, so the track repeats until it is stopped or replaced.
    audio()->playBackgroundMusic(file, true);
}

void SoundManager::setSoundVolume(float volume) {
    // A value out of range is logged and dropped, not clamped: 1.2 leaves the volume as it was.
    if (!inUnitRange(volume)) {
        engine::log("SoundManager::setSoundVolume called with value := %f out of range: valid range [0 - 1]",
                    volume);
        return;
    }
    if (audio() != nullptr) audio()->setBackgroundMusicVolume(volume);
}

void SoundManager::setEffectVolume(float volume) {
    if (!inUnitRange(volume)) {
        engine::log("SoundManager::setEffectVolume called with value := %f out of range: valid range [0 - 1]",
                    volume);
        return;
    }
    // Sets the volume for effects only; the music volume is set separately. Neither setter looks
    // at the player's sound switches.
    if (audio() != nullptr) audio()->setEffectsVolume(volume);
}

void SoundManager::pauseBackgroundMusic() {
    if (audio() != nullptr) audio()->pauseBackgroundMusic();
}

void SoundManager::resumeBackgroundMusic() {
    if (audio() != nullptr) audio()->resumeBackgroundMusic();
}

void SoundManager::pauseEffectMusic() {
    if (audio() != nullptr) audio()->stopAllEffects();
}

void SoundManager::resumeEffectMusic() {
    if (audio() != nullptr) audio()->resumeAllEffects();
}

void SoundManager::init() {}
