/*
 * Names every sound effect and music track by number and offers one static interface to play,
 * pause, resume and set the volume of both. A caller passes an enum value to playEffects() or
 * playMusic(). effectFile() and musicFile() expose the mapping from number to file on its own.
 * Music and effects have separate volume and pause calls, so a change to one group has to be
 * repeated for the other when both are meant.
 */
#pragma once

// Sound effect ids. Ids without a file (5, 32-36, 45, 46, 54, 55) play nothing.
enum EffectsList : int {
    EFFECT_BUTTON = 0,
    EFFECT_BUTTON_CLICK = 1,
    EFFECT_ASK_MOVES = 2,
    EFFECT_POWERUP_SELECTION = 3,
    EFFECT_LEVEL_NODE_TAPPED = 4,
    // Has a name but no file, so passing it to playEffects() is valid and silent.
    EFFECT_LEVEL_NODE_OPENS = 5,
    EFFECT_FIVE_MOVES_LEFT = 6,
    EFFECT_TILE_SWAP = 7,
    EFFECT_TILE_POP = 8,
    EFFECT_POWERUP_MADE = 9,
    EFFECT_STAR_1 = 10,
    EFFECT_STAR_2 = 11,
    EFFECT_STAR_3 = 12,
    EFFECT_POWERUP_ROCKET = 13,
    EFFECT_POWERUP_FLOWERPOT = 14,
    EFFECT_POWERUP_TWOSHOT = 15,
    EFFECT_POWERUP_CHAKRA = 16,
    EFFECT_PLACEHOLDER_17 = 17,
    EFFECT_POWERUP_BROOM = 18,
    EFFECT_POWERUP_TILE_SWAP = 19,
    EFFECT_BLOCKER_MUD = 20,
    EFFECT_BLOCKER_STONE = 21,
    EFFECT_BLOCKER_TWIG = 22,
    EFFECT_BLOCKER_LEAF = 23,
    EFFECT_HAZARD_PINWHEEL_ACTIVATED = 24,
    EFFECT_HAZARD_ICESPAWNER_SPREAD = 25,
    EFFECT_HAZARD_CLOUD_ACTIVATED = 26,
    EFFECT_HAZARD_CLOUD_DEACTIVATED = 27,
    EFFECT_HAZARD_PINWHEEL_DESTROYED = 28,
    EFFECT_HAZARD_ICESPAWNER_DESTROYED = 29,
    EFFECT_HAZARD_CLOUD_DESTROYED = 30,
    EFFECT_HAZARD_CONVEYOR_BELT = 31,
    // The values jump from 31 to 37 here and have further gaps below, so code that loops over the
    // numbers meets ids without an enumerator.
    EFFECT_OBJ_COLLECT_FLOWSWIRLET = 37,
    EFFECT_OBJ_COLLECT_POTSHAKE = 38,
    EFFECT_OBJ_COLLECT_BUTTERFLIES = 39,
    EFFECT_OBJ_REVEAL_TILE_BREAKING = 40,
    EFFECT_OBJ_REVEAL_SWIRLET_COLLECT = 41,
    EFFECT_OBJ_REVEAL_SWIRLET_FLYBOOK = 42,
    EFFECT_OBJ_FILL_BUTTERFLIES = 43,
    EFFECT_PLACEHOLDER_44 = 44,
    EFFECT_MOVES_TO_ROCKETS = 47,
    EFFECT_PLACEHOLDER_48 = 48,
    EFFECT_LEVEL_WIN = 49,
    EFFECT_LEVEL_LOST = 50,
    EFFECT_LEVEL_COMPLETE = 51,
    EFFECT_INTERMISSION_SCREEN = 52,
    EFFECT_SHUFFLE = 53,
    EFFECT_MIREL_POPOUT_INTRO = 56,
    EFFECT_PAGE_FLIPPING = 57,
    EFFECT_PAGE_FLIP_SINGLE = 58,
    EFFECT_MAP_COLORING = 59,
};

enum MusicList : int {
    MUSIC_GAME_THEME = 0,
    MUSIC_GRID_THEME = 1,
};

// The one place where the game plays sound, gated by the player's music and
// effects switches.
class SoundManager {
public:
    // Every member is static, so the deleted constructor keeps anyone from creating an object.
    SoundManager() = delete;

    static void playEffects(EffectsList id);
    static void playMusic(MusicList id);
    static void setSoundVolume(float volume);
    static void setEffectVolume(float volume);
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    // Stops (not pauses) every playing effect.
    static void pauseEffectMusic();
    // Since the pausing call stops effects, do not count on one that was cut off continuing from
    // where it was.
    static void resumeEffectMusic();
    static void init();  // does nothing

    // The file an id plays, or null for an id without one.
    static const char* effectFile(int id);
    static const char* musicFile(int id);
};
