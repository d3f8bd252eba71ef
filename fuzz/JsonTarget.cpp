/*
 * Parses the input, writes the document and parses it again, asking for an equal document each
 * time.
 */
#include "FuzzTargets.h"

#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"

namespace fuzzing {

std::string CheckJson(std::string_view input)
{
    engine::JsonValue document;
    std::string error;
    // A refusal is a pass when its message begins with "line ".
    if (!engine::ParseJson(input, document, error))
        return error.find("line ") == 0 ? "" : "an error without its line and column: " + error;
    // Both layouts are tried, as either could lose something the other keeps.
    for (const int indent : {-1, 2}) {
        const std::string written = engine::WriteJson(document, indent);
        engine::JsonValue back;
        if (!engine::ParseJson(written, back, error))
            return "what was written does not parse: " + error;
        if (!(back == document))
            return "what was written reads back otherwise: " + written;
    }
    return "";
}

} // namespace fuzzing
