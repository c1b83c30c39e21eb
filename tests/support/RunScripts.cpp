#include "RunScripts.h"

#include <stdexcept>
#include <string>

const std::vector<RunScript>& runScripts() {
    static const std::vector<RunScript> scripts = {
        {"progress", {{{2, 4, 6}}, {{2}}, {{}}, {{2, 4}}, {{8}}, {{2, 4, 6, 8}}}},
        {"counter", {{{10, 20, 30}}, {{5, 25, 40}}, {{8, 12}}, {{50}}, {{1}}, {{45, 49}}}},
        // Attempt 2 after its first move: 5 + bound 20 < 30 shown. Attempt 3 ends at 30 + 0,
        // not below 30, and goes on to 31.
        {"give up", {{{10, 20, 30}, 0}, {{5, 26, 40}, 20}, {{30, 31}, 0}, {{}}, {{}}, {{}}}},
        // Later attempts are given up only against the best of the attempts before them.
        {"give up late",
         {{{2, 4}, 0},
          {{10, 20, 90}, 100},
          {{3, 50, 95}, 30},
          {{1, 2, 3, 4}, 60},
          {{80, 89, 90}, 0},
          {{91, 92, 93, 94}, 0}}},
        // Best is still 0 during the first attempt, even though the bound is 0.
        {"zero best", {{{10, 20}, 0}, {{}}, {{}}, {{}}, {{}}, {{}}}},
        {"tie", {{{4, 9}}, {{9}}, {{3, 6, 9}}, {{8}}, {{1, 9}}, {{2}}}},
        {"start score", {{{110, 120}, 5}, {{105}, 5}, {{101, 130}, 5}, {{}}, {{125}}, {{}}}, 100},
        {"no moves anywhere", {{{}}, {{}}, {{}}, {{}}, {{}}, {{}}}, 100},
        {"stop first attempt", {{{2, 4, 6, 8}}, {{2}}, {{}}, {{}}, {{}}, {{}}}, 0, 2},
        {"stop later attempt", {{{2, 4}}, {{2, 6}}, {{}}, {{}}, {{}}, {{}}}, 0, 3},
        {"stop at once", {{{2, 4}}, {{2, 6}}, {{1}}, {{}}, {{}}, {{}}}, 0, 0},
        {"three moves", {{{1, 2, 3}}, {{}}, {{}}, {{}}, {{}}, {{}}}},
    };
    return scripts;
}

const RunScript& runScript(std::string_view name) {
    for (const RunScript& script : runScripts()) {
        if (script.name == name) {
            return script;
        }
    }
    throw std::invalid_argument("no run script " + std::string(name));
}
