#pragma once
// Dialogue records: a character's lines by kind of conversation, the state authored on every
// talking character, and how long a bubble stays up for a text.

#include "platform/engine/Reflect.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class DialogsType { Greeting = 0, NormalConversation = 1, Fight = 2 };
SM_ENUM(DialogsType, Greeting, NormalConversation, Fight)

// Each name is also the animation state the character plays for it.
enum class CharacterMovementType {
    Idle = 0,
    Talk = 1,
    Sitting = 2,
    SittingOnFloor = 3,
    Walk = 4,
    Fighter = 5,
    Dance = 6,
    Celebration = 7
};
SM_ENUM(CharacterMovementType, Idle, Talk, Sitting, SittingOnFloor, Walk, Fighter, Dance,
        Celebration)

// One character's (or one kind of character's) dialogue, a data asset under assets/.
struct ChatScriptable {
    // One exchange: the line said by the asset's owner and the other party's answer.
    struct chat {
        std::string Dialog;
        std::string Reply;
        SM_RECORD(chat, Dialog, Reply)
    };
    struct DiaglogsWithType {
        DialogsType dialogType = DialogsType::Greeting;
        std::vector<chat> CurrentDialogs;
        SM_RECORD(DiaglogsWithType, dialogType, CurrentDialogs)
    };
    std::vector<DiaglogsWithType> Dialogs;
    SM_RECORD(ChatScriptable, Dialogs)

    // The lines of the first entry of `type`; empty when the asset has none.
    std::vector<chat> LinesOf(DialogsType type) const {
        for (const DiaglogsWithType& d : Dialogs)
            if (d.dialogType == type) return d.CurrentDialogs;
        return {};
    }
};

struct CharacterState {
    CharacterMovementType characterMovementType = CharacterMovementType::Idle;
    DialogsType CharacterConversationType = DialogsType::Greeting;
    // True while the character is in a conversation or resting after a greeting.
    bool isTalking = false;
    SM_RECORD(CharacterState, characterMovementType, CharacterConversationType, isTalking)
};

inline constexpr float kSecondsPerWord = 0.6f;

// Words are the pieces between single spaces, empty ones included: n spaces make n + 1 words.
inline int WordCount(std::string_view text) {
    int words = 1;
    for (char c : text)
        if (c == ' ') ++words;
    return words;
}

// How long a bubble holding `text` stays up.
inline float BubbleSeconds(std::string_view text) {
    return static_cast<float>(WordCount(text)) * kSecondsPerWord;
}

}  // namespace game
