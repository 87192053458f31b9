// What the stand-in sound library records. The test program exports one
// such log as "sound_log"; the library finds it in the program at each call,
// so the counts outlive the library's own unloading.
#pragma once

struct SoundLog {
    int loaded;    // process attach: the library was mapped into the process
    int unloaded;  // process detach
    int play_calls;
    int stop_calls;
    int terminate_calls;
};
