#pragma once

#include "Canvas.h"

// The icons of the command buttons (30 x 30) and of the replay button (28 x 22), each in a
// normal and a hover version. They lie on the black window background.
class ButtonIcons {
  public:
    static constexpr int kCommandSize = 30;
    static constexpr int kReplayWidth = 28;
    static constexpr int kReplayHeight = 22;
    static constexpr int kCommandCount = 6;

    // Commands in button order: new game, open, save, undo, best players, rules and about.
    static Canvas command(int index, bool hover);
    static Canvas replay(bool hover);
};
