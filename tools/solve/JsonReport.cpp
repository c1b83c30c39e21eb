/*
 * Turns solver results into one JSON object each for the --json option: one for the computer's
 * run, one for the best-line search. Both chain calls on a JsonWriter, writing keys in a fixed
 * order, share the moves and explanation writers, and return the finished text.
 */
#include "JsonReport.h"

#include "JsonWriter.h"

namespace {

// Each move is a two-element [column, row] array, so two moves read [[3,5],[0,2]].
void writeMoves(JsonWriter& json, std::span<const CellPos> moves) {
    json.beginArray();
    for (const CellPos& move : moves) {
        json.beginArray().value(move.column).value(move.row).endArray();
    }
    json.endArray();
}

// The plain report's --explain lines, one object per move.
void writeExplanation(JsonWriter& json, const LineReplay& replay) {
    // Writes its own key, so it may be called only inside an open object right after a complete
    // value, as both callers do just before endObject.
    json.key("explanation").beginArray();
    int number = 0;
    for (const ReplayedMove& move : replay.moves) {
        // The pre-increment numbers the moves from 1.
        json.beginObject()
            .key("move")
            .value(++number)
            .key("column")
            .value(move.cell.column)
            .key("row")
            .value(move.cell.row)
            .key("colour")
            .value(move.colour)
            .key("blocks")
            .value(move.blocks)
            .key("value")
            .value(move.value)
            .key("score")
            .value(move.score)
            .endObject();
    }
    json.endArray();
}

}  // namespace

std::string JsonReport::computerRun(int startScore, const SolverResult& result, int progress,
                                    const LineReplay& replay, bool explain) {
    JsonWriter json;
    json.beginObject().key("start_score").value(startScore).key("attempts").beginArray();
    // Only the first attemptsPlayed entries are written, so the array may be shorter than
    // result.attempts.
    for (int k = 0; k < result.attemptsPlayed; ++k) {
        const AttemptFigures& attempt = result.attempts[k];
        json.beginObject()
            .key("attempt")
            .value(k + 1)
            .key("score")
            .value(attempt.finalScore)
            .key("moves")
            .value(attempt.moveCount)
            .key("gave_up")
            .value(attempt.gaveUp)
            .endObject();
    }
    json.endArray().key("best").value(result.bestScore).key("moves");
    writeMoves(json, result.moves);
    json.key("progress").value(progress).key("replay_score").value(replay.score);
    if (explain) {
        writeExplanation(json, replay);
    }
    json.endObject();
    return json.text();
}

std::string JsonReport::bestLine(const LineReplay& replay, std::span<const CellPos> line,
                                 double seconds, bool explain) {
    JsonWriter json;
    // The reported score is the replay's score of the line.
    json.beginObject().key("best_line_score").value(replay.score).key("best_line");
    writeMoves(json, line);
    // Rounded as the plain report rounds it.
    json.key("seconds").value(seconds, 2);
    if (explain) {
        writeExplanation(json, replay);
    }
    json.endObject();
    return json.text();
}
