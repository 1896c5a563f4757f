#pragma once

#include <string_view>

// Whether a group that starts with `word` is left out of the body text: document data, page
// furniture and notes are read elsewhere or not at all, and so are field instructions.
bool RtfIsSkippedDestination(std::string_view word);
