#pragma once

// What `tsvetnyak-solve --help` prints: what the tool does, its forms and options, the exit
// codes and a few examples; the README's Tools section in short.
extern const char* const kSolveHelpText;
