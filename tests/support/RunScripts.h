#pragma once

#include <string_view>
#include <vector>

#include "ScriptedPlayer.h"

// Scripted runs of six attempts, each setting up one rule of the run: the run on one thread
// is checked against them, and the run on several threads must match it on every one.
struct RunScript {
    const char* name;
    std::vector<ScriptedPlayer::Attempt> attempts;
    int startScore = 0;
    // After how many stop checks the box is unchecked; -1: never.
    int stopAfterChecks = -1;
};

const std::vector<RunScript>& runScripts();
// The script of that name; a name not in the table is a mistake in the test.
const RunScript& runScript(std::string_view name);
