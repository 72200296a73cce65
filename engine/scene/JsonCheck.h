#pragma once
// A quick look at JSON text, far cheaper than parsing it: whether the parser is sure
// to read it without complaint, nested no deeper than a limit. It says yes only when
// it is certain; anything it is unsure of (a \u escape, a byte beyond ASCII in a
// string, a byte-order mark, a number near the limits of a double) gets a no, and is
// left to the parser for the verdict and its message.

#include <string_view>

namespace engine {

// True when `text` is certainly valid JSON with arrays and objects nested at most
// `deepestNesting` levels.
bool surelyValidJson(std::string_view text, int deepestNesting);

// True when the first thing in `text` after white space opens an object.
bool opensAnObject(std::string_view text);

}  // namespace engine
