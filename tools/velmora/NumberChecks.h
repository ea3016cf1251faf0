#pragma once

#include <CLI/CLI.hpp>

// Checks for the host's number options: the whole text must be the number
// (no sign where none is allowed, no trailing text, no blanks), inside the
// closed range, and finite; the error names the bad value and the range.

// A whole decimal number in [low, high]; the text is handed on in plain
// decimal, so "010" reads as ten.
CLI::Validator wholeNumberIn(long long low, long long high);

// A finite decimal number in [low, high].
CLI::Validator numberIn(double low, double high);
