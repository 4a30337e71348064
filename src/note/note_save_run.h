// A run of note saves that reaches the notes file as one replacement: showing or
// hiding every note, and the end of the program, where each note saves itself in turn
// and writing the whole file once per note would take seconds with hundreds of notes.
// A refused write is reported as a single note's would be.
#pragma once

#include "ini_file.h"

namespace pinwell {

class NoteSaveRun {
public:
    NoteSaveRun();
    ~NoteSaveRun();
    NoteSaveRun(const NoteSaveRun&) = delete;
    NoteSaveRun& operator=(const NoteSaveRun&) = delete;

private:
    IniBatch batch;
};

} // namespace pinwell
