#pragma once

// TERM, INT and HUP during builds without a window: the running tool's process group ends at once
// (from the handler itself) and the signal is kept, so that the build counts that tool and every
// later one as cancelled, removes its staging folder and stops. The same signal again ends the
// program at once (its staging folder then goes at the next start).
class BuildInterruption {
public:
    BuildInterruption();
    ~BuildInterruption();
    BuildInterruption(const BuildInterruption&) = delete;
    BuildInterruption& operator=(const BuildInterruption&) = delete;

    // The signal that arrived; 0 while none has.
    static int Signal();
};
