// Starts a program and waits, without polling, until `count` windows of it are
// mapped (framed too, under a window manager); prints "milliseconds resident_kB".
//
//   map_watch <count> <program> [arguments...]
//
// The time runs from just before exec until the last of those windows is
// viewable; the resident memory is read one second later, then the program is
// ended (killed if it has not ended ten seconds after SIGTERM). Windows are told
// apart by their _NET_WM_PID, found through the window manager's _NET_CLIENT_LIST
// or, with no window manager, as they map on the root window; so the measurement
// costs the X server a few requests per mapped window instead of a walk over the
// whole window tree (a polling `xdotool search` over hundreds of managed windows
// takes seconds and loads the server it is measuring).
#define _DEFAULT_SOURCE
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MAX_WINDOWS 4096

static xcb_connection_t* conn;
static xcb_window_t seen[MAX_WINDOWS];
static int seenCount;
static xcb_window_t ours[MAX_WINDOWS];
static int oursViewable[MAX_WINDOWS];
static int oursCount;

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, strlen(name), name), NULL);
    xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return result;
}

static int wasSeen(xcb_window_t w) {
    for (int i = 0; i < seenCount; i++)
        if (seen[i] == w)
            return 1;
    return 0;
}

static long windowPid(xcb_window_t w, xcb_atom_t pidAtom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        conn, xcb_get_property(conn, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), NULL);
    long pid = -1;
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = *(uint32_t*)xcb_get_property_value(reply);
    free(reply);
    return pid;
}

// Takes in a window found managed, or mapped on the root (`mapped`), if it is one
// of `pid`'s. A window seen mapped counts as shown even if the program unmaps it
// later, as it may do with a helper window.
static void consider(xcb_window_t w, xcb_atom_t pidAtom, pid_t pid, int mapped) {
    if (wasSeen(w) || seenCount == MAX_WINDOWS)
        return;
    // A window of an earlier run may linger in the client list, gone already, and a
    // window manager's frame has no owner: neither is remembered, as the id of the
    // first may come back for a window of this run.
    const long owner = windowPid(w, pidAtom);
    if (owner < 0)
        return;
    seen[seenCount++] = w;
    if (owner != pid)
        return;
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, w, XCB_CW_EVENT_MASK, &mask);
    oursViewable[oursCount] = mapped;
    ours[oursCount++] = w;
}

static void readClientList(xcb_window_t root, xcb_atom_t listAtom, xcb_atom_t pidAtom, pid_t pid) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        conn, xcb_get_property(conn, 0, root, listAtom, XCB_ATOM_WINDOW, 0, MAX_WINDOWS), NULL);
    if (!reply)
        return;
    const xcb_window_t* list = xcb_get_property_value(reply);
    const int n = xcb_get_property_value_length(reply) / 4;
    for (int i = 0; i < n; i++)
        consider(list[i], pidAtom, pid, 0);
    free(reply);
}

// Asks only about the windows not yet seen viewable; a window that becomes
// viewable stays counted (the program does not unmap notes at start-up).
static int viewableCount(void) {
    static xcb_get_window_attributes_cookie_t cookies[MAX_WINDOWS];
    for (int i = 0; i < oursCount; i++)
        if (!oursViewable[i])
            cookies[i] = xcb_get_window_attributes(conn, ours[i]);
    int viewable = 0;
    for (int i = 0; i < oursCount; i++) {
        if (!oursViewable[i]) {
            xcb_get_window_attributes_reply_t* reply =
                xcb_get_window_attributes_reply(conn, cookies[i], NULL);
            oursViewable[i] = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
            free(reply);
        }
        viewable += oursViewable[i];
    }
    return viewable;
}

static long residentKb(pid_t pid) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    long kb = -1;
    while (f && fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld", &kb) == 1)
            break;
    if (f)
        fclose(f);
    return kb;
}

static void whenMapped(pid_t pid) {
    const char* command = getenv("MAP_WATCH_WHEN_MAPPED");
    if (!command || !*command)
        return;
    char pidText[16];
    snprintf(pidText, sizeof pidText, "%d", (int)pid);
    setenv("MAPPED_PID", pidText, 1);
    if (system(command) != 0)
        fprintf(stderr, "MAP_WATCH_WHEN_MAPPED failed: %s\n", command);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s <count> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const int count = atoi(argv[1]);
    conn = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(conn)) {
        fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    const xcb_atom_t listAtom = atom("_NET_CLIENT_LIST");
    const xcb_atom_t pidAtom = atom("_NET_WM_PID");
    // Client list changes, and maps on the root: a managed window is viewable only
    // once its frame is mapped there, after the window itself.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), NULL));

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's own output would mix with the figures.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    // Events drive the count; a look every 20 ms besides makes sure no ordering of
    // the window manager's requests leaves the last window uncounted.
    struct pollfd xfd = {xcb_get_file_descriptor(conn), POLLIN, 0};
    double end = -1;
    while (end < 0) {
        xcb_generic_event_t* event = xcb_poll_for_event(conn);
        if (!event && xcb_connection_has_error(conn)) {
            fprintf(stderr, "lost the display\n");
            return 1;
        }
        if (!event && poll(&xfd, 1, 20) == 0)
            readClientList(root, listAtom, pidAtom, pid);
        if (event) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_PROPERTY_NOTIFY &&
                ((xcb_property_notify_event_t*)event)->atom == listAtom)
                readClientList(root, listAtom, pidAtom, pid);
            // With no window manager a top-level window maps straight on the root.
            if (type == XCB_MAP_NOTIFY && ((xcb_map_notify_event_t*)event)->event == root)
                consider(((xcb_map_notify_event_t*)event)->window, pidAtom, pid, 1);
            free(event);
        }
        if (oursCount >= count && viewableCount() >= count) {
            end = nowMs();
            whenMapped(pid);
        }
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "the program ended early\n");
            return 1;
        }
    }
    sleep(1); // let start-up settle before reading the memory
    const long kb = residentKb(pid);
    kill(pid, SIGTERM);
    // A program that takes long to end (xpad under openbox with hundreds of notes
    // has not ended in minutes) would hold up the whole benchmark.
    for (int waited = 0; waitpid(pid, NULL, WNOHANG) != pid; waited += 50) {
        if (waited == 10000)
            kill(pid, SIGKILL);
        usleep(50 * 1000);
    }
    printf("%.0f %ld\n", end - start, kb);
    return 0;
}
