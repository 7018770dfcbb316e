#pragma once
// The scene tags the game compares against (case-sensitive).

namespace game {

struct Tags {
    static constexpr const char* Player = "Player";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* Npc = "npc";
    static constexpr const char* action = "action";
    static constexpr const char* drop = "drop";
    static constexpr const char* Interactable = "Interactable";
};

}  // namespace game
