// With a display at hand, SDL's start-up reaches D-Bus, whose client keeps what it allocated
// until the process ends; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
