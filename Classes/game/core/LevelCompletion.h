#pragma once

// How far a level's objective got, in percent, for the level result and the
// difficulty tuning. A zero (or negative) total reads 0 rather than dividing
// by zero.
namespace LevelCompletion {

// achieved x 100 / total, truncated (score against target score).
int percentOf(double achieved, double total);
// (1 - remaining / total) x 100, truncated (counters left against the counts
// the level asked for).
int percentDone(double remaining, double total);

}  // namespace LevelCompletion
