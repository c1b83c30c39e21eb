/*
 * Holds the solver's help text as one constant string.
 */
#include "HelpText.h"

// A raw string literal, so line breaks and indentation appear exactly as typed; the text starts at
// "Usage:" and ends with one newline. The option columns are aligned with spaces, so a longer
// option name means realigning the descriptions. The ranges, defaults and exit codes stated here
// are what users rely on, so a change to the checks that enforce them needs the same change here.
const char* const kSolveHelpText =
    R"(Usage: tsvetnyak-solve SEED SMARTNESS [--player-moves N] [--threads N] [OPTIONS]
       tsvetnyak-solve --game FILE SMARTNESS [--threads N] [OPTIONS]
       tsvetnyak-solve SEED --best SECONDS [--player-moves N] [--memory MB] [OPTIONS]
       tsvetnyak-solve --game FILE --best SECONDS [--memory MB] [OPTIONS]
       tsvetnyak-solve --help | --version

Analyses a position of Tsvetnyak: the layout dealt for SEED (0..4294967295), or a saved
game FILE as the program's Load command reads it.

With SMARTNESS (1..4) the computer plays its six attempts on the position, as the program
does, and the report gives each attempt's score, the best score, the best game's moves
(column,row of a block of each group) and the score of replaying them.
With --best SECONDS (above 0, at most 86400; decimals allowed, such as 0.5) it searches
for the best line it can find within that time on every core, and the report gives the
line's score, its moves and the seconds taken.

Options:
  --player-moves N  first plays N simple moves on the dealt layout (0..1000000)
  --threads N       plays up to N attempts at once (1..6; default every core, at most 6);
                    the report is the same for any N
  --memory MB       what the search's cores may take together (16..65536, default 256)
  --explain         adds one line per move of the best game or line: its column, row,
                    colour, blocks, value and the score after it
  --json            prints the report as one JSON object instead of lines
  -h, --help        shows this help and exits
  --version         shows the version and exits

While a search with --best or a run at smartness 3 or 4 goes on, a line on standard
error shows how far it is, when standard error is a terminal.

Exit codes:
  0  the report was printed
  1  the report could not be made or written
  2  a wrong command line, or a FILE that cannot be read or that the program would refuse

Examples:
  tsvetnyak-solve 12345 4
  tsvetnyak-solve --game saved.tsn --best 30 --explain
  tsvetnyak-solve 12345 2 --player-moves 5 --json
)";
