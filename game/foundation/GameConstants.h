#pragma once

namespace game {

/// Run state shared by every scene for the whole process. Nothing of it is saved.
struct GameConstants {
    static inline bool isGameOver = false;
    static inline bool isGameStarted = false;
    static inline int levelNo = 1;  ///< the current day, 1-based
    static inline bool levelComplete = false;
    static inline bool levelFailed = false;
    static inline bool timeup = false;
    static inline bool OnVeryStart = true;

    /// Clears the four outcome flags.
    static void ResetAllStatic();
    /// The same effect as ResetAllStatic; the day's own ways out use this one.
    static void ResetAllStatic2();
    /// Back to the values at process start (tests and a fresh autoplay only).
    static void ResetForNewProcess();
};

}  // namespace game
