// A run of note saves that ends only once the notes file holds them all: showing or
// hiding every note, and the end of the program. The saves themselves go to the kept
// notes file as any other; the end of the run waits for its writer, and a refused
// write is reported as a single note's would be.
#pragma once

namespace pinwell {

class Session;

class NoteSaveRun {
public:
    explicit NoteSaveRun(Session& session) : session(session) {}
    ~NoteSaveRun();
    NoteSaveRun(const NoteSaveRun&) = delete;
    NoteSaveRun& operator=(const NoteSaveRun&) = delete;

private:
    Session& session;
};

} // namespace pinwell
