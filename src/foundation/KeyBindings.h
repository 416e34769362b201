#pragma once
// The flight's keys as the player changes them on the settings' keys page. Each action is a named
// button of the engine's input bindings, or one side of a named axis (the throttle and the pitch).
// The HUD shows KeyLabel(action) on its controls and redraws when Version() changes.
//
// The player's keys live in input.json in the data folder; the program names the file at start
// (SetUp) and Save writes the bindings there. A file that could not be read at start is kept
// beside the new one as input.json.broken, never overwritten.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace Quorvel::KeyBindings {

struct Action {
  std::string_view id;       // "Brakes": the button of that name, or the axis side below
  std::string_view caption;  // "BRAKES ON/OFF", as the keys page shows it
  std::string_view axis;     // empty for a button
  int sign = 0;              // the axis side: 1 positive, -1 negative
};

// In the keys page's order: the first player's, and the second player's ("GunsP2"). A key of
// either set is in use for the other (UseOf, Rebind).
std::span<const Action> Actions();
std::span<const Action> SecondSeatActions();
const Action* FindAction(std::string_view id);

// The keys that press the action now (none without an input module).
std::vector<engine::Key> KeysOf(std::string_view id);
// The first of them as a player reads it ("B", "LEFT SHIFT"); "-" when unbound, "" for an unknown action.
std::string KeyLabel(std::string_view id);
// All of them: "LEFT SHIFT / PAGE UP".
std::string KeysLabel(std::string_view id);
// The keys the game ships with for the action (what a reset gives).
std::vector<engine::Key> DefaultKeysOf(std::string_view id);
// Changes whenever the bindings change.
int Version();

// Adds the second player's keyboard set, when the bindings lack it: the same axes and buttons
// with "P2" after their names, on keys the first player's set and the game leave free (U/J
// throttle, I/K nose, O guns, ; bomb, right Shift boost, Y brakes, N gear, 9 and 0 the boosters).
void AddSecondSeat(engine::InputBindings& bindings);

// The action or fixed use that holds the key ("GUNS", "BACK AND PAUSE"), or "" when it is free.
std::string UseOf(engine::Key key, std::string_view exceptAction = {});
// Makes `key` the action's one key; gamepad buttons that acted as its old keys act as the new
// one. A key that another action or the game itself uses is refused with a message
// ("K IS ALREADY USED FOR GUNS") and nothing changes.
bool Rebind(std::string_view id, engine::Key key, std::string& message);
// Back to the keys the game ships with.
void ResetToDefaults();

// The pad: a button acts as a key (the bindings' padKeys), so it presses the actions of that key;
// a stick, or a trigger on an axis's positive side, works the axis itself.
struct PadInput {
  bool axis = false;  // code is a PadAxis, else a PadButton
  int code = 0;
  bool operator==(const PadInput&) const = default;
};
// What works the action on the pad: its axis's stick or trigger first, then the buttons.
std::vector<PadInput> PadInputsOf(std::string_view id);
// As the pad in hand labels it ("RT", "A", "\u2715", "L-STICK"); "-" when nothing, "" for an unknown action.
std::string PadInputName(PadInput input);
std::string PadLabel(std::string_view id);
std::string PadsLabel(std::string_view id);
// What a prompt names for the action: its pad input when the pad was used last, else its key.
std::string PromptLabel(std::string_view id);
// The action or fixed use of a pad button ("GUNS", "BACK AND PAUSE"), or "" when it is free.
std::string PadUseOf(engine::PadButton button, std::string_view exceptAction = {});
// Makes `button` the action's one pad button (a trigger on an axis's positive side works that
// axis as a lever instead); refused with a message when another action or the game uses it.
bool RebindPad(std::string_view id, engine::PadButton button, std::string& message);

// What a reset returns to, and the player's file (empty: the keys are not saved, as in a headless
// run without a data folder); unreadable: the file was there but broken at start.
void SetUp(engine::InputBindings defaults, std::string playerFile, bool unreadable);
const std::string& PlayerFile();
// Writes the bindings to the player's file; true with nothing to do when there is none.
bool Save(std::string& error);

}  // namespace Quorvel::KeyBindings
